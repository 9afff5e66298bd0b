#pragma once

#include <string>

#include "../board_setup.h"
#include "engine/root_search.h"
#include "engine/search.h"
#include "engine/search_thread.h"
#include "model/clocks.h"
#include "model/game_state.h"

// The listing search the main loop runs after every move, and the search's state as a new game
// leaves it, for the engine tests and benchmarks.
namespace position {

// The main loop's listing search: every move that does not leave the king capturable goes to
// RootMoves, in generation order. Returns the search's result.
inline int16_t ListMoves(bool white) {
  ListBuilding = true;
  RootMoveCount = 0;
  RootDepth = -5;
  MainThread.AbortSearch = false;
  Move best;
  const int16_t result = SearchNode(white, 49, best);
  ListBuilding = false;
  return result;
}

// RootMoves[1..RootMoveCount] as move texts separated by spaces.
inline std::string ListedMoves() {
  std::string text;
  for (int k = 1; k <= RootMoveCount; ++k) {
    if (k > 1) text += ' ';
    text += MoveToText(RootMoves[k]).view();
  }
  return text;
}

// The search's shared state as a new game leaves it, with no time limit in reach.
inline void ResetSearchState() {
  ::ResetSearchState();
  TimeLimit = 1000000;
}

}  // namespace position
