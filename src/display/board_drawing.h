#pragma once

#include <cstdint>

#include "model/game_state.h"
#include "platform/graphics/graphics.h"

// The board at the upper left of the screen, 55-pixel squares addressed by display column
// (1..8 from the left) and row (1..8 from the bottom); WhiteAtBottom maps board squares to them.

// The cell of Board right of the playing area that the setup editor shows in the piece box;
// DrawSquare shows it at display column 10, row 5 while White is at the bottom.
constexpr int16_t PieceBoxFile = 10;
constexpr int16_t PieceBoxRank = 5;

// The display column of a file, or row of a rank: the same while White is at the bottom;
// turning the board by 180 degrees maps n to 9 - n, which is its own inverse.
inline int16_t TurnedWithBoard(int16_t fileOrRank) {
  return WhiteAtBottom ? fileOrRank : static_cast<int16_t>(9 - fileOrRank);
}

void DrawBoard();
void DrawSquare(int16_t file, int16_t rank);  // board coordinates; (10, 5) is the piece box
void PaintSquare(int16_t column, int16_t row);
void MarkSquare(int16_t column, int16_t row);
void ClearPieceBox();
void DrawCursorFrame(int16_t column, int16_t row, int16_t colour);
void DrawPickFrame(int16_t column, int16_t row);

// The colour of a square: brown (dark) when column + row is even, else light gray.
inline int16_t SquareColour(int16_t column, int16_t row) {
  return (column + row) % 2 == 0 ? ega::Brown : ega::LightGray;
}

// Told of each square DrawBoard has drawn, in drawing order; the program leaves it unset.
inline void (*BoardSquareDrawn)(int16_t file, int16_t rank) = nullptr;
