#pragma once

#include <cstdint>

// White pieces are positive, Black pieces negative; the border holds OffBoard, which is
// positive and above every White code, so the generators need no coordinate tests.
using PieceCode = int16_t;

enum : PieceCode {
  Empty = 0,
  King = 1,
  Queen = 2,
  Rook = 3,
  Bishop = 4,
  Knight = 5,
  Pawn = 6,
  OffBoard = 7,
};

// Indexed Board[file][rank], both from -1 to 10: files and ranks 1..8 are the playing area,
// the two-square border around it holds OffBoard so that a knight jump from any playing square
// still lands inside the array. One array read per access, never a range test. The cells are
// one flat array, file after file, so a pointer stepped from square to square by
// BoardSide * files + ranks never leaves the array object it points into.
constexpr int BoardSide = 12;

struct BoardArray {
  PieceCode cells[BoardSide * BoardSide];

  PieceCode* operator[](int file) { return cells + (file + 1) * BoardSide + 1; }
  const PieceCode* operator[](int file) const { return cells + (file + 1) * BoardSide + 1; }
};

// The game's board; every searching thread searches on a copy of its own.
inline constinit BoardArray Board{};

// Every cell (border included) to OffBoard, then the initial position on the playing area.
void LayOutInitialPosition();

// A pawn reaching its last rank, the eighth for White and the first for Black, promotes.
constexpr bool PromotesOn(PieceCode piece, int toRank) {
  return (piece == Pawn && toRank == 8) || (piece == -Pawn && toRank == 1);
}

// What a move of the search puts on its to-square: a pawn reaching the last rank becomes a
// queen.
constexpr PieceCode PlacedPiece(PieceCode piece, int toRank) {
  if (!PromotesOn(piece, toRank)) return piece;
  return static_cast<PieceCode>(piece > 0 ? Queen : -Queen);
}

inline bool IsPlayingSquare(int file, int rank) {
  return file >= 1 && file <= 8 && rank >= 1 && rank <= 8;
}
