#pragma once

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

}  // namespace terms

template <bool White, Scoring S, bool Special>
template <PieceCode P>
inline int16_t Node<White, S, Special>::EvaluateMove(int16_t score) {
  if (Interruptible()) CheckInterruption();
  int sum = score;
  if (PromotesOn(P, CurrentMove.ToRank)) sum += P > 0 ? 750 : -750;
  if (CountsReplies()) ++ReplyCount;
  if (RootTermsApply()) sum += RootTerms<P>();
  if (Captured == Queen || Captured == -Queen) sum += PlayerIsWhite ? -20 : 20;
  sum += PieceTerms<P>();
  if (P == Pawn || P == -Pawn) sum += PawnStructure<P>();
  if (P == King || P == -King) {
    sum += KingActivity<P>();
    if (!SetupGame && MoveNumber < 20) {
      if (P == King && CurrentMove.ToRank > 1) sum -= 50;
      if (P == -King && CurrentMove.ToRank < 8) sum += 50;
    }
  }
  if (LastPly && Captured != Empty) sum += LastPlyCapture<P>();  // never a king here
  return static_cast<int16_t>(sum);
}

// Skipped while the legal moves are listed: that search can be neither interrupted nor timed out.
// One key is read per trial; any key but Esc is lost.
template <bool White, Scoring S, bool Special>
inline void Node<White, S, Special>::CheckInterruption() {
  bool escape = false;
  if constexpr (S == Scoring::Full) escape = EscapeTaken();
  if (escape || Thread.ElapsedSeconds >= TimeLimit) {
    SetDepth(150);
    Thread.AbortSearch = true;
  }
}

template <bool White, Scoring S, bool Special>
template <PieceCode P>
inline int Node<White, S, Special>::RootTerms() const {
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

template <bool White, Scoring S, bool Special>
template <PieceCode P>
inline int Node<White, S, Special>::PieceTerms() const {
  const int f = CurrentMove.FromFile, r = CurrentMove.FromRank;
  const int t = CurrentMove.ToFile, u = CurrentMove.ToRank;
  const int mn = MoveNumber;
  const bool edgeFrom = f == 1 || f == 8, edgeTo = t == 1 || t == 8;
  int sum = 0;
  if constexpr (P == Pawn || P == -Pawn) {
    constexpr int sign = P > 0 ? 1 : -1;
    sum += P > 0 ? u + mn / 6 : -(9 - u) - mn / 6;
    if (t == 4) sum += sign * 10;
    if (t == 5) sum += sign * 9;
    if (2 < t && t < 7) sum += sign * 4;
    if (mn < 35 && (t < 3 || t > 6)) sum -= sign * 34;
  } else if constexpr (P == Knight) {
    sum += (r == 1 ? 6 : 0) + (edgeFrom ? 6 : 0) - (u == 1 ? 9 : 0) - (edgeTo ? 12 : 0);
    if (mn < 15 && u == 2) sum -= 25;
  } else if constexpr (P == -Knight) {
    sum += -(r == 8 ? 6 : 0) - (edgeFrom ? 6 : 0) + (u == 8 ? 9 : 0) + (edgeTo ? 12 : 0);
    if (mn < 15 && u == 7) sum += 25;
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
template <bool White, Scoring S, bool Special>
template <PieceCode P>
inline int Node<White, S, Special>::PawnStructure() const {
  constexpr int forward = P > 0 ? 1 : -1;
  const int f = CurrentMove.FromFile, r = CurrentMove.FromRank;
  const int t = CurrentMove.ToFile, u = CurrentMove.ToRank;
  int sum = 0;
  if (f != t) {
    sum += 50 * forward * ((Thread.Board[f][r - 1] == P) + (Thread.Board[f][r + 1] == P));
    sum -= 50 * forward *
           ((Thread.Board[t][r] == P) + (Thread.Board[t][r - forward] == P) +
            (Thread.Board[t][r + 2 * forward] == P));
  }
  if (u - r == 2 * forward)
    sum -= 106 * forward * ((Thread.Board[t - 1][u] == -P) + (Thread.Board[t + 1][u] == -P));
  return sum;
}

// Only the king of the side to move in the game gets these terms: towards the centre and towards
// the enemy king.
template <bool White, Scoring S, bool Special>
template <PieceCode P>
inline int Node<White, S, Special>::KingActivity() const {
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
template <bool White, Scoring S, bool Special>
template <PieceCode P>
inline int Node<White, S, Special>::LastPlyCapture() const {
  const int t = CurrentMove.ToFile, u = CurrentMove.ToRank;
  int sum = 3 * (P + Captured);
  if (Captured > 0)
    sum += 40 * ((Thread.Board[t - 1][u - 1] == Pawn) + (Thread.Board[t + 1][u - 1] == Pawn));
  if (Captured < 0)
    sum -= 40 * ((Thread.Board[t - 1][u + 1] == -Pawn) + (Thread.Board[t + 1][u + 1] == -Pawn));
  return sum;
}

}  // namespace engine
