#pragma once

#include <array>
#include <cstdint>

#include "engine/node.h"
#include "platform/keys/keyboard.h"

// The positional terms of a tried move, added to the score that the capture left, and the
// search's only contact with the outside world: Esc and the time limit interrupt it. The piece
// P is known to the generator, so each trial carries only the terms of its own piece.
namespace engine {

namespace terms {

// The whole part of the distance from the centre line: 3, 2, 1, 0, 0, 1, 2, 3 for 1..8.
constexpr int kEdgeDistance[9] = {0, 3, 2, 1, 0, 0, 1, 2, 3};

constexpr int Distance(int a, int b) {
  return a < b ? b - a : a - b;
}

// Approach to the enemy king: closer on the file +18, else -9; closer on the rank +19, else -9.
constexpr int Approach(int from, int to, int king, int closer, int otherwise) {
  return Distance(to, king) < Distance(from, king) ? closer : otherwise;
}

// A pawn's terms by the file it moves to, the second row before move 35 (the node's PawnsEarly);
// looked up rather than tested, which would cost a branch each.
constexpr auto kPawnFiles = [] {
  std::array<std::array<int8_t, 9>, 2> files{};
  for (const bool early : {false, true})
    for (int t = 1; t <= 8; ++t)
      files[early][t] =
          static_cast<int8_t>((t == 4 ? 10 : 0) + (t == 5 ? 9 : 0) + (2 < t && t < 7 ? 4 : 0) -
                              (early && (t < 3 || t > 6) ? 34 : 0));
  return files;
}();

}  // namespace terms

template <bool White, Scoring S, bool Special, bool Leaf>
template <PieceCode P>
inline int16_t Node<White, S, Special, Leaf>::EvaluateMove(int16_t score, const PieceCode* target) {
  if (Interruptible()) CheckInterruption();
  int sum = score;
  if (PromotesOn(P, CurrentMove.ToRank)) sum += P > 0 ? 750 : -750;
  if (CountsReplies()) ++ReplyCount;
  if (RootTermsApply()) sum += RootTerms<P>();
  if (Captured == Queen || Captured == -Queen) sum += PlayerIsWhite ? -20 : 20;
  sum += PieceTerms<P>();
  if (P == Pawn || P == -Pawn) sum += PawnStructure<P>(target);
  if (P == King || P == -King) {
    sum += KingActivity<P>();
    if (!SetupGame && MoveNumber < 20) {
      if (P == King && CurrentMove.ToRank > 1) sum -= 50;
      if (P == -King && CurrentMove.ToRank < 8) sum += 50;
    }
  }
  if (LastPly() && Captured != Empty) sum += LastPlyCapture<P>(target);  // never a king here
  return static_cast<int16_t>(sum);
}

// Skipped while the legal moves are listed: that search can be neither interrupted nor timed out.
// One key is read per trial; any key but Esc is lost.
template <bool White, Scoring S, bool Special, bool Leaf>
inline void Node<White, S, Special, Leaf>::CheckInterruption() {
  bool escape = false;
  if constexpr (S == Scoring::Full) escape = EscapeTaken();
  if (escape || Thread.ElapsedSeconds >= TimeLimit) [[unlikely]] {
    SetDepth(150);
    Thread.AbortSearch = true;
  }
}

template <bool White, Scoring S, bool Special, bool Leaf>
template <PieceCode P>
inline int Node<White, S, Special, Leaf>::RootTerms() const {
  const Move& m = CurrentMove;
  int sum = 0;
  for (int slot = 1; slot <= 4; ++slot)
    if (m.FromFile == RecentToFile[slot] && m.FromRank == RecentToRank[slot])
      sum += White ? -20 : 20;
  if (!SetupGame && MoveNumber < 14) {
    if (P == Queen) sum -= 50;
    if (P == -Queen) sum += 50;
  }
  if constexpr (P == King || P == Queen || P == Bishop || P == Knight) {
    sum += terms::Approach(m.FromFile, m.ToFile, BlackKingFile, 18, -9);
    sum += terms::Approach(m.FromRank, m.ToRank, BlackKingRank, 19, -9);
  }
  if constexpr (P == -King || P == -Queen || P == -Bishop || P == -Knight) {
    sum += terms::Approach(m.FromFile, m.ToFile, WhiteKingFile, -18, 9);
    sum += terms::Approach(m.FromRank, m.ToRank, WhiteKingRank, -19, 9);
  }
  return sum;
}

template <bool White, Scoring S, bool Special, bool Leaf>
template <PieceCode P>
inline int Node<White, S, Special, Leaf>::PieceTerms() const {
  const int f = CurrentMove.FromFile, r = CurrentMove.FromRank;
  const int t = CurrentMove.ToFile, u = CurrentMove.ToRank;
  const bool edgeFrom = f == 1 || f == 8, edgeTo = t == 1 || t == 8;
  int sum = 0;
  if constexpr (P == Pawn || P == -Pawn) {
    constexpr int sign = P > 0 ? 1 : -1;
    sum += P > 0 ? u + PawnAdvance : -(9 - u) - PawnAdvance;
    sum += sign * terms::kPawnFiles[PawnsEarly][t];
  } else if constexpr (P == Knight) {
    sum += (r == 1 ? 6 : 0) + (edgeFrom ? 6 : 0) - (u == 1 ? 9 : 0) - (edgeTo ? 12 : 0);
    if (KnightsEarly && u == 2) sum -= 25;
  } else if constexpr (P == -Knight) {
    sum += -(r == 8 ? 6 : 0) - (edgeFrom ? 6 : 0) + (u == 8 ? 9 : 0) + (edgeTo ? 12 : 0);
    if (KnightsEarly && u == 7) sum += 25;
  } else if constexpr (P == Bishop) {
    sum += (r == 1 ? 3 : 0) - (u == 1 ? 7 : 0);
  } else if constexpr (P == -Bishop) {
    sum += -(r == 8 ? 3 : 0) + (u == 8 ? 7 : 0);
  } else if constexpr (P == Rook) {
    sum += (t == 4 ? 6 : 0) + (t == 5 ? 6 : 0) + (u == 7 ? 6 : 0);
  } else if constexpr (P == -Rook) {
    sum -= (t == 4 ? 6 : 0) + (t == 5 ? 6 : 0) + (u == 2 ? 6 : 0);
  }
  return sum;
}

// A capture that leaves a file keeping another own pawn beside the square left is rewarded; one
// that arrives directly in front of, behind or two behind an own pawn is penalised. A double step
// past an enemy pawn beside it is penalised.
template <bool White, Scoring S, bool Special, bool Leaf>
template <PieceCode P>
inline int Node<White, S, Special, Leaf>::PawnStructure(const PieceCode* target) const {
  constexpr int forward = P > 0 ? 1 : -1;
  const int r = CurrentMove.FromRank, u = CurrentMove.ToRank;
  int sum = 0;
  // A capture arrives on the rank ahead, so the squares of the to-file are the target's
  // neighbours: the from-rank one behind it.
  if (CurrentMove.FromFile != CurrentMove.ToFile) {
    sum += 50 * forward * ((From[Step(0, -1)] == P) + (From[Step(0, 1)] == P));
    sum -= 50 * forward *
           ((target[Step(0, -forward)] == P) + (target[Step(0, -2 * forward)] == P) +
            (target[Step(0, forward)] == P));
  }
  if (u - r == 2 * forward)
    sum -= 106 * forward * ((target[Step(-1, 0)] == -P) + (target[Step(1, 0)] == -P));
  return sum;
}

// Only the king of the side to move in the game gets these terms: towards the centre and towards
// the enemy king.
template <bool White, Scoring S, bool Special, bool Leaf>
template <PieceCode P>
inline int Node<White, S, Special, Leaf>::KingActivity() const {
  using terms::Distance;
  using terms::kEdgeDistance;
  const int t = CurrentMove.ToFile, u = CurrentMove.ToRank;
  if (P == King && WhiteToMove)
    return -4 * kEdgeDistance[u] - 4 * kEdgeDistance[t] + (12 - 2 * Distance(BlackKingFile, t)) +
           (12 - 2 * Distance(BlackKingRank, u));
  if (P == -King && !WhiteToMove)
    return 4 * kEdgeDistance[u] + 4 * kEdgeDistance[t] - (12 - 2 * Distance(WhiteKingFile, t)) -
           (12 - 2 * Distance(WhiteKingRank, u));
  return 0;
}

// On the last ply a capture with a cheap piece is favoured, and one that a pawn can retake
// counts against the capturer.
template <bool White, Scoring S, bool Special, bool Leaf>
template <PieceCode P>
inline int Node<White, S, Special, Leaf>::LastPlyCapture(const PieceCode* target) const {
  int sum = 3 * (P + Captured);
  if (Captured > 0) sum += 40 * ((target[Step(-1, -1)] == Pawn) + (target[Step(1, -1)] == Pawn));
  if (Captured < 0) sum -= 40 * ((target[Step(-1, 1)] == -Pawn) + (target[Step(1, 1)] == -Pawn));
  return sum;
}

}  // namespace engine
