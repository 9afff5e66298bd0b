#pragma once

#include "engine/node.h"

// The twelve piece move generators. Each tries the moves of the piece on the scan square in a
// fixed order, and returns as soon as the node's best is decided in its favour (the common rule:
// the helpers return true then). The order is part of the search's behaviour: it decides which of
// several equal moves a node keeps, and the order of the legal-move list.
namespace engine {

// Kings and knights: the target is tried when it is empty or holds an enemy piece.
template <bool White, Scoring S>
template <PieceCode P, int Files, int Ranks>
inline bool Node<White, S>::Leap() {
  PieceCode* target = From + Step(Files, Ranks);
  if (!IsEmptyOrCapture(*target)) return false;
  TryMove<P>(target, ScanFile + Files, ScanRank + Ranks);
  return Decided();
}

// Sliding pieces: the quiet moves nearest first, then the capture that ends the ray, if any.
template <bool White, Scoring S>
template <PieceCode P, int Files, int Ranks>
inline bool Node<White, S>::Ray() {
  RayFile = ScanFile;
  RayRank = ScanRank;
  PieceCode* target = From;
  for (;;) {
    target += Step(Files, Ranks);
    const PieceCode code = *target;
    if (code != Empty) {
      if (!IsCapture(code)) return false;
      TryMove<P>(target, RayFile + Files, RayRank + Ranks);
      return Decided();
    }
    TryMove<P>(target, RayFile + Files, RayRank + Ranks);
    RayFile = static_cast<int16_t>(RayFile + Files);
    RayRank = static_cast<int16_t>(RayRank + Ranks);
    if (Decided()) return true;
  }
}

template <bool White, Scoring S>
template <PieceCode P>
inline bool Node<White, S>::RookRays() {
  return Ray<P, 0, 1>() || Ray<P, 0, -1>() || Ray<P, 1, 0>() || Ray<P, -1, 0>();
}

template <bool White, Scoring S>
template <PieceCode P>
inline bool Node<White, S>::WhiteBishopRays() {
  return Ray<P, -1, -1>() || Ray<P, -1, 1>() || Ray<P, 1, 1>() || Ray<P, 1, -1>();
}

template <bool White, Scoring S>
template <PieceCode P>
inline bool Node<White, S>::BlackBishopRays() {
  return Ray<P, -1, -1>() || Ray<P, 1, -1>() || Ray<P, -1, 1>() || Ray<P, 1, 1>();
}

// One step forward if empty, two from the second rank if both are empty, then the captures
// towards the h-file and towards the a-file.
template <bool White, Scoring S>
inline void Node<White, S>::WhitePawnMoves() {
  if (From[Step(0, 1)] == Empty) {
    TryMove<Pawn>(From + Step(0, 1), ScanFile, ScanRank + 1);
    if (Decided()) return;
    if (ScanRank == 2 && From[Step(0, 2)] == Empty) {
      TryMove<Pawn>(From + Step(0, 2), ScanFile, ScanRank + 2);
      if (Decided()) return;
    }
  }
  if (IsCapture(From[Step(1, 1)])) {
    TryMove<Pawn>(From + Step(1, 1), ScanFile + 1, ScanRank + 1);
    if (Decided()) return;
  }
  if (IsCapture(From[Step(-1, 1)])) TryMove<Pawn>(From + Step(-1, 1), ScanFile - 1, ScanRank + 1);
}

// The mirror of the White pawn, its captures towards the a-file first.
template <bool White, Scoring S>
inline void Node<White, S>::BlackPawnMoves() {
  if (From[Step(0, -1)] == Empty) {
    TryMove<-Pawn>(From + Step(0, -1), ScanFile, ScanRank - 1);
    if (Decided()) return;
    if (ScanRank == 7 && From[Step(0, -2)] == Empty) {
      TryMove<-Pawn>(From + Step(0, -2), ScanFile, ScanRank - 2);
      if (Decided()) return;
    }
  }
  if (IsCapture(From[Step(-1, -1)])) {
    TryMove<-Pawn>(From + Step(-1, -1), ScanFile - 1, ScanRank - 1);
    if (Decided()) return;
  }
  if (IsCapture(From[Step(1, -1)])) TryMove<-Pawn>(From + Step(1, -1), ScanFile + 1, ScanRank - 1);
}

template <bool White, Scoring S>
inline void Node<White, S>::WhiteKnightMoves() {
  Leap<Knight, 1, 2>() || Leap<Knight, -1, 2>() || Leap<Knight, 2, 1>() || Leap<Knight, -2, 1>() ||
      Leap<Knight, 1, -2>() || Leap<Knight, -1, -2>() || Leap<Knight, 2, -1>() ||
      Leap<Knight, -2, -1>();
}

template <bool White, Scoring S>
inline void Node<White, S>::BlackKnightMoves() {
  Leap<-Knight, -1, -2>() || Leap<-Knight, 1, -2>() || Leap<-Knight, 2, -1>() ||
      Leap<-Knight, -2, -1>() || Leap<-Knight, -1, 2>() || Leap<-Knight, 1, 2>() ||
      Leap<-Knight, 2, 1>() || Leap<-Knight, -2, 1>();
}

template <bool White, Scoring S>
inline void Node<White, S>::WhiteKingMoves() {
  Leap<King, 1, 1>() || Leap<King, -1, 1>() || Leap<King, 0, 1>() || Leap<King, 0, -1>() ||
      Leap<King, 1, -1>() || Leap<King, -1, -1>() || Leap<King, 1, 0>() || Leap<King, -1, 0>();
}

template <bool White, Scoring S>
inline void Node<White, S>::BlackKingMoves() {
  Leap<-King, -1, -1>() || Leap<-King, 1, -1>() || Leap<-King, 0, -1>() || Leap<-King, -1, 0>() ||
      Leap<-King, -1, 1>() || Leap<-King, 1, 1>() || Leap<-King, 1, 0>() || Leap<-King, 0, 1>();
}

template <bool White, Scoring S>
inline void Node<White, S>::WhiteRookMoves() {
  RookRays<Rook>();
}

template <bool White, Scoring S>
inline void Node<White, S>::BlackRookMoves() {
  RookRays<-Rook>();
}

template <bool White, Scoring S>
inline void Node<White, S>::WhiteBishopMoves() {
  WhiteBishopRays<Bishop>();
}

template <bool White, Scoring S>
inline void Node<White, S>::BlackBishopMoves() {
  BlackBishopRays<-Bishop>();
}

// The White queen walks the rook's rays, then the bishop's; the Black queen the other way round.
template <bool White, Scoring S>
inline void Node<White, S>::WhiteQueenMoves() {
  RookRays<Queen>() || WhiteBishopRays<Queen>();
}

template <bool White, Scoring S>
inline void Node<White, S>::BlackQueenMoves() {
  BlackBishopRays<-Queen>() || RookRays<-Queen>();
}

}  // namespace engine
