#pragma once

#include <cstdint>

#include "model/board.h"

// Whether a piece of the given colour could capture on the playing square (file, rank) of
// the current Board: pure board logic, no castling or en-passant records.
bool SquareAttacked(int16_t file, int16_t rank, bool byWhite);

// Whether any king of that colour stands on an attacked square. A position without that king
// has none in check.
bool KingInCheck(bool white);

// The same on another board, such as a copy a front end plays a line out on.
bool SquareAttacked(const BoardArray& board, int16_t file, int16_t rank, bool byWhite);
bool KingInCheck(const BoardArray& board, bool white);
