#pragma once

#include <bit>

#include "engine/node.h"

// The twelve piece move generators. Each tries the moves of the piece on the scan square in a
// fixed order, and returns as soon as the node's best is decided in its favour (the common rule:
// the helpers return true then). The order is part of the search's behaviour: it decides which of
// several equal moves a node keeps, and the order of the legal-move list.
//
// The steps are tables walked by one loop per piece, so that each piece has one trial in the
// compiled code.
namespace engine {

// Each step also as its offset on the flat board, worked out once here rather than at every
// trial.
struct Steps {
  int count;
  int8_t files[8];
  int8_t ranks[8];
  int8_t offsets[8];

  constexpr Steps(int n, const int8_t (&f)[8], const int8_t (&r)[8])
      : count(n), files{}, ranks{}, offsets{} {
    for (int i = 0; i < 8; ++i) {
      files[i] = f[i];
      ranks[i] = r[i];
      offsets[i] = static_cast<int8_t>(Step(f[i], r[i]));
    }
  }
};

constexpr Steps kWhiteKnight = {8, {1, -1, 2, -2, 1, -1, 2, -2}, {2, 2, 1, 1, -2, -2, -1, -1}};
constexpr Steps kBlackKnight = {8, {-1, 1, 2, -2, -1, 1, 2, -2}, {-2, -2, -1, -1, 2, 2, 1, 1}};
constexpr Steps kWhiteKing = {8, {1, -1, 0, 0, 1, -1, 1, -1}, {1, 1, 1, -1, -1, -1, 0, 0}};
constexpr Steps kBlackKing = {8, {-1, 1, 0, -1, -1, 1, 1, 0}, {-1, -1, -1, 0, 1, 1, 0, 1}};
constexpr Steps kRook = {4, {0, 0, 1, -1}, {1, -1, 0, 0}};
constexpr Steps kWhiteBishop = {4, {-1, -1, 1, 1}, {-1, 1, 1, -1}};
constexpr Steps kBlackBishop = {4, {-1, 1, -1, 1}, {-1, -1, 1, 1}};
// The White queen walks the rook's rays, then the bishop's; the Black queen the other way round.
constexpr Steps kWhiteQueen = {8, {0, 0, 1, -1, -1, -1, 1, 1}, {1, -1, 0, 0, -1, 1, 1, -1}};
constexpr Steps kBlackQueen = {8, {-1, 1, -1, 1, 0, 0, 1, -1}, {-1, -1, 1, 1, 1, -1, 0, 0}};

// Kings and knights: each target is tried when it is empty or holds an enemy piece. The targets
// are tested together first: the board is as the node found it before every trial.
template <bool White, Scoring S, bool Special, bool Leaf>
template <PieceCode P>
inline void Node<White, S, Special, Leaf>::Leaps(const Steps& steps) {
  unsigned open = 0;
  for (int i = 0; i < 8; ++i)
    open |= static_cast<unsigned>(IsEmptyOrCapture(From[steps.offsets[i]])) << i;
  TryTargets<P>(open, steps);
}

// The targets of the set bits of `open`, in the order of the steps: one trial in the compiled
// code however many targets the piece has.
template <bool White, Scoring S, bool Special, bool Leaf>
template <PieceCode P>
inline void Node<White, S, Special, Leaf>::TryTargets(unsigned open, const Steps& steps) {
  for (; open != 0; open &= open - 1) {
    const int i = std::countr_zero(open);
    TryMove<P>(From + steps.offsets[i], ScanFile + steps.files[i], ScanRank + steps.ranks[i]);
    if (Decided()) [[unlikely]]
      return;
  }
}

// Sliding pieces: along each ray the quiet moves nearest first, then the capture that ends the
// ray, if any. The border stops every ray.
template <bool White, Scoring S, bool Special, bool Leaf>
template <PieceCode P>
inline void Node<White, S, Special, Leaf>::Rays(const Steps& steps) {
  for (int i = 0; i < steps.count; ++i) {
    const int files = steps.files[i], ranks = steps.ranks[i], offset = steps.offsets[i];
    RayFile = ScanFile;
    RayRank = ScanRank;
    for (PieceCode* target = From + offset;; target += offset) {
      const PieceCode code = *target;
      if (code != Empty && !IsCapture(code)) break;
      TryMove<P>(target, RayFile + files, RayRank + ranks);
      if (Decided()) [[unlikely]]
        return;
      if (code != Empty) break;
      RayFile = static_cast<int16_t>(RayFile + files);
      RayRank = static_cast<int16_t>(RayRank + ranks);
    }
  }
}

// One step forward if empty, two from the starting rank if both are empty, then the captures:
// towards the h-file first for White, towards the a-file first for Black. Tested together first,
// as a knight's targets are.
template <bool White, Scoring S, bool Special, bool Leaf>
template <PieceCode P>
inline void Node<White, S, Special, Leaf>::PawnMoves() {
  constexpr int forward = P > 0 ? 1 : -1;
  constexpr int startRank = P > 0 ? 2 : 7;
  static constexpr Steps kSteps = {
      4, {0, 0, forward, -forward}, {forward, 2 * forward, forward, forward}};
  const bool step = From[Step(0, forward)] == Empty;
  const bool doubleStep = step && ScanRank == startRank && From[Step(0, 2 * forward)] == Empty;
  const unsigned open = static_cast<unsigned>(step) | static_cast<unsigned>(doubleStep) << 1 |
                        static_cast<unsigned>(IsCapture(From[Step(forward, forward)])) << 2 |
                        static_cast<unsigned>(IsCapture(From[Step(-forward, forward)])) << 3;
  TryTargets<P>(open, kSteps);
}

template <bool White, Scoring S, bool Special, bool Leaf>
inline void Node<White, S, Special, Leaf>::WhitePawnMoves() {
  PawnMoves<Pawn>();
}

template <bool White, Scoring S, bool Special, bool Leaf>
inline void Node<White, S, Special, Leaf>::BlackPawnMoves() {
  PawnMoves<-Pawn>();
}

template <bool White, Scoring S, bool Special, bool Leaf>
inline void Node<White, S, Special, Leaf>::WhiteKnightMoves() {
  Leaps<Knight>(kWhiteKnight);
}

template <bool White, Scoring S, bool Special, bool Leaf>
inline void Node<White, S, Special, Leaf>::BlackKnightMoves() {
  Leaps<-Knight>(kBlackKnight);
}

template <bool White, Scoring S, bool Special, bool Leaf>
inline void Node<White, S, Special, Leaf>::WhiteKingMoves() {
  Leaps<King>(kWhiteKing);
}

template <bool White, Scoring S, bool Special, bool Leaf>
inline void Node<White, S, Special, Leaf>::BlackKingMoves() {
  Leaps<-King>(kBlackKing);
}

template <bool White, Scoring S, bool Special, bool Leaf>
inline void Node<White, S, Special, Leaf>::WhiteRookMoves() {
  Rays<Rook>(kRook);
}

template <bool White, Scoring S, bool Special, bool Leaf>
inline void Node<White, S, Special, Leaf>::BlackRookMoves() {
  Rays<-Rook>(kRook);
}

template <bool White, Scoring S, bool Special, bool Leaf>
inline void Node<White, S, Special, Leaf>::WhiteBishopMoves() {
  Rays<Bishop>(kWhiteBishop);
}

template <bool White, Scoring S, bool Special, bool Leaf>
inline void Node<White, S, Special, Leaf>::BlackBishopMoves() {
  Rays<-Bishop>(kBlackBishop);
}

template <bool White, Scoring S, bool Special, bool Leaf>
inline void Node<White, S, Special, Leaf>::WhiteQueenMoves() {
  Rays<Queen>(kWhiteQueen);
}

template <bool White, Scoring S, bool Special, bool Leaf>
inline void Node<White, S, Special, Leaf>::BlackQueenMoves() {
  Rays<-Queen>(kBlackQueen);
}

}  // namespace engine
