#pragma once

#include <cstdint>

#include "model/game_state.h"

// The line a search expects from a node on: the node's best move, then the line of the node it
// leads to, as far as the search looked. Only the front ends' search variant that asks for it
// collects lines (engine::Scoring::WithLine); the game's search never does.

// A node at Depth d records its line in its thread's Lines[d]; a child's is one further.
constexpr int16_t MaxLinePlies = 52;

// The moves are kept in 16 bits, a coordinate in each 4, so that a line of every task of a
// shared search fits in the memory of the web page too.
struct MoveLine {
  int16_t Count = 0;
  uint16_t Moves[MaxLinePlies] = {};

  void Clear() { Count = 0; }

  static uint16_t Packed(const Move& move) {
    return static_cast<uint16_t>((move.FromFile & 15) | (move.FromRank & 15) << 4 |
                                 (move.ToFile & 15) << 8 | (move.ToRank & 15) << 12);
  }

  Move At(int16_t ply) const {
    const uint16_t code = Moves[ply];
    return {static_cast<int16_t>(code & 15), static_cast<int16_t>(code >> 4 & 15),
            static_cast<int16_t>(code >> 8 & 15), static_cast<int16_t>(code >> 12)};
  }

  void Set(int16_t ply, const Move& move) { Moves[ply] = Packed(move); }

  // `move`, then `rest`.
  void Compose(const Move& move, const MoveLine& rest) {
    Moves[0] = Packed(move);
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
