#pragma once

#include <string>

#include "uci/position.h"

// Reading the engine's answers in the tests through pipes.

// Whether `move` can be played after the moves of `position`, by the game's rules.
inline bool Legal(const std::string& position, const std::string& move) {
  std::string fault;
  const bool moves = position.find(" moves") != std::string::npos;
  return SetPosition(position + (moves ? " " : " moves ") + move, fault);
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
