#pragma once

#include <cstdint>

// The twelve piece figures, each drawn on a freshly painted square at display (column, row).
void DrawWhiteKing(int16_t column, int16_t row);
void DrawBlackKing(int16_t column, int16_t row);
void DrawWhiteQueen(int16_t column, int16_t row);
void DrawBlackQueen(int16_t column, int16_t row);
void DrawWhiteRook(int16_t column, int16_t row);
void DrawBlackRook(int16_t column, int16_t row);
void DrawWhiteBishop(int16_t column, int16_t row);
void DrawBlackBishop(int16_t column, int16_t row);
void DrawWhiteKnight(int16_t column, int16_t row);
void DrawBlackKnight(int16_t column, int16_t row);
void DrawWhitePawn(int16_t column, int16_t row);
void DrawBlackPawn(int16_t column, int16_t row);
