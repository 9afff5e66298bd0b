#pragma once

#include <cstdint>

#include "model/game_move.h"
#include "model/move.h"
#include "platform/keys/keyboard.h"

// The board as the user sees it: display column 1..8 from the left and row 1..8 from the
// bottom, turned with the board when Black is at the bottom.
struct DisplaySquare {
  int16_t Column;
  int16_t Row;
};

DisplaySquare ToDisplay(int16_t file, int16_t rank);

// The move between two display squares, in board coordinates.
Move MoveBetween(DisplaySquare from, DisplaySquare to);

// Redraws the squares a game move has changed: the from-square painted empty, the rook's
// corner and new square after castling, the square of a pawn taken en passant, the to-square.
void DrawMadeMove(const Move& move, const GameMoveEffects& effects);

// The arrows (or the capital letters of their scan codes) move the cursor one square, never
// past the edge; every other key leaves it.
void MoveCursorByKey(uint8_t key, DisplaySquare& cursor);
