#pragma once

#include <string>

#include "engine/legality.h"
#include "model/attacks.h"
#include "model/game_state.h"
#include "uci/legal_moves.h"
#include "uci/position.h"

// Reading the engine's answers in the tests through pipes.

// Whether `move` can be played after the moves of `position`, by the game's rules.
inline bool Legal(const std::string& position, const std::string& move) {
  std::string fault;
  const bool moves = position.find(" moves") != std::string::npos;
  return SetPosition(position + (moves ? " " : " moves ") + move, fault);
}

enum class LineEnd { Open, Mate, Stalemate, Illegal };

// How the position after `moves` (move texts separated by blanks) stands by the game's rules:
// the side to move has a move, is mated or stalemated; Illegal when a move cannot be played.
inline LineEnd EndAfter(const std::string& position, const std::string& moves) {
  std::string fault;
  if (!moves.empty() && !Legal(position, moves)) return LineEnd::Illegal;
  const bool played = position.find(" moves") != std::string::npos;
  SetPosition(moves.empty() ? position : position + (played ? " " : " moves ") + moves, fault);
  ListLegalMoves();
  if (RootMoveCount > 0 || ListSpecialMoves().Count > 0) return LineEnd::Open;
  return KingInCheck(WhiteToMove) ? LineEnd::Mate : LineEnd::Stalemate;
}

// The move of a bestmove line, without the expected reply.
inline std::string BestMoveOf(const std::string& line) {
  const size_t start = std::string("bestmove ").size();
  return line.substr(start, line.find(' ', start) - start);
}

// The word after `name` in an info line, or "" when the line has none.
inline std::string Field(const std::string& line, const std::string& name) {
  const size_t at = line.find(" " + name + " ");
  if (at == std::string::npos) return "";
  const size_t start = at + name.size() + 2;
  return line.substr(start, line.find(' ', start) - start);
}
