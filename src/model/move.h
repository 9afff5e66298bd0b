#pragma once

#include <cstdint>

#include "platform/fixed_text.h"

// A move is its two squares; piece, capture and promotion come from the Board. Castling is the
// king's two-square move, the rook's jump implied.
struct Move {
  int16_t FromFile = 0;
  int16_t FromRank = 0;
  int16_t ToFile = 0;
  int16_t ToRank = 0;

  friend bool operator==(const Move&, const Move&) = default;
};
static_assert(sizeof(Move) == 8);

using MoveText = FixedText<4>;

// "e2e4": file letter and rank digit of the from-square, then of the to-square.
MoveText MoveToText(const Move& move);

// The inverse of MoveToText for the four characters at `text`; false when they are no move.
bool TextToMove(const char* text, Move& move);
