#pragma once

#include "model/game_state.h"

// What a game move did besides moving its own piece, so that the caller can redraw those squares.
struct GameMoveEffects {
  bool RookJumped = false;  // castling: the rook went from (RookFromFile, Rank) to RookToFile
  int16_t RookFromFile = 0;
  int16_t RookToFile = 0;
  int16_t RookRank = 0;
  bool EnPassant = false;  // the pawn taken en passant stood on (CapturedFile, CapturedRank)
  int16_t CapturedFile = 0;
  int16_t CapturedRank = 0;
};

// The move, not yet made, takes a pawn to its last rank.
bool MovePromotes(const Move& move);

// Makes a move of the game, by the user or the computer: the double-step record, castling's
// rook jump, en passant, the castling records, promotion to `promotionKind` (Queen .. Knight,
// given without colour), the move number, the game line and the side to move. Drawing stays
// with the caller.
GameMoveEffects MakeGameMove(const Move& move, PieceCode promotionKind = Queen);

// After a move the double step of the side now to move has expired.
void ExpireDoubleStep();
