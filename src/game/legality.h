#pragma once

#include <cstdint>

#include "model/move.h"

// The moves the game accepts from the side to move (WhiteToMove). The search lists every
// ordinary legal move in RootMoves; castling and en passant, which it never generates, are
// judged here by the game's records and the rules of chess.

// The move is one of RootMoves[1..RootMoveCount].
bool IsListedMove(const Move& move);

// The king's two-square move from its home square with neither king nor that rook moved, the
// rook on its corner, the squares between empty, and the king neither in check nor passing
// through or landing on an attacked square.
bool IsLegalCastling(const Move& move);

// A pawn on its fifth rank taking the pawn that has just made its double step beside it, when
// the capture does not leave the mover's king attacked.
bool IsLegalEnPassant(const Move& move);

// Any of the three; false for a move with a square off the board.
bool IsLegalMove(const Move& move);

// The legal castlings and en-passant captures of the side to move, at most two of each.
constexpr int MaxSpecialMoves = 4;
struct SpecialMoveList {
  Move Moves[MaxSpecialMoves];
  int16_t Count = 0;
};
SpecialMoveList ListSpecialMoves();
