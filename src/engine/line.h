#pragma once

#include <cstdint>

#include "model/game_state.h"

// The line a search expects from a node on: the node's best move, then the line of the node it
// leads to, as far as the search looked. Only the front ends' search variant that asks for it
// collects lines (engine::Scoring::WithLine); the game's search never does.

// A node at Depth d records its line in its thread's Lines[d]; a child's is one further.
constexpr int16_t MaxLinePlies = 52;

struct MoveLine {
  int16_t Count = 0;
  Move Moves[MaxLinePlies];

  void Clear() { Count = 0; }

  // `move`, then `rest`.
  void Compose(const Move& move, const MoveLine& rest) {
    Moves[0] = move;
    for (int16_t ply = 0; ply < rest.Count; ++ply) Moves[ply + 1] = rest.Moves[ply];
    Count = static_cast<int16_t>(rest.Count + 1);
  }
};

// Set by a front end before its searches to have the lines collected.
inline bool CollectLines = false;

// For each root move the line of the last search that stored its score, and that search's
// plies: 2 for the listing, then 3, 4... for the iterations.
inline MoveLine RootLines[MaxRootMoves + 1];
inline int16_t RootLinePlies[MaxRootMoves + 1] = {};
