#pragma once

#include <string>
#include <string_view>

#include "model/board.h"
#include "model/move.h"

// A move in UCI notation: "e2e4", or "e7e8q" with the kind a pawn becomes.
struct UciMove {
  Move Squares;
  PieceCode Promotion = Queen;  // without colour; a queen when no letter is given
  bool PromotionGiven = false;
};

bool ReadUciMove(std::string_view text, UciMove& move);

// The text of a move on the game's board: a pawn reaching the last rank becomes a queen, as
// every promotion of the engine does.
std::string UciMoveText(const Move& move);
// The same on another board, such as the copy a line is played out on.
std::string UciMoveText(const BoardArray& board, const Move& move);
