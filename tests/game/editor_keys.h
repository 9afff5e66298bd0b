#pragma once

#include <cstdlib>
#include <string>

#include "../test_position.h"
#include "game/board_view.h"

// The keys with which a user turns the position on the board into `pieces` in the editor,
// walking from a8 along the ranks in a snake, choosing each piece with Tab, W and B.
inline std::string EditorKeys(std::string_view pieces) {
  BoardArray target = Board;
  const BoardArray current = Board;
  position::Place(pieces);
  std::swap(target, Board);
  Board = current;
  std::string keys;
  PieceCode selected = King;
  int16_t column = 1;
  for (int16_t row = 8; row >= 1; --row) {
    for (int16_t step = 0; step < 8; ++step) {
      if (step > 0) {
        const bool rightwards = row % 2 == 0;
        keys += {'\0', static_cast<char>(rightwards ? KeyRight : KeyLeft)};
        column = static_cast<int16_t>(column + (rightwards ? 1 : -1));
      }
      const PieceCode wanted = target[column][row];
      if (wanted == Board[column][row]) continue;
      if (wanted == Empty) {
        keys += ' ';
        continue;
      }
      if ((wanted > 0) != (selected > 0)) {
        keys += wanted > 0 ? 'W' : 'b';
        selected = static_cast<PieceCode>(-selected);
      }
      while (selected != wanted) {
        keys += '\t';
        const PieceCode kind = static_cast<PieceCode>(std::abs(selected) % 6 + 1);
        selected = static_cast<PieceCode>(selected > 0 ? kind : -kind);
      }
      keys += '\r';
    }
    if (row > 1) keys += {'\0', static_cast<char>(KeyDown)};
  }
  return keys;
}
