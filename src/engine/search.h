#pragma once

#include <cstdint>

#include "model/game_state.h"

// The one recursive procedure of the search: a full-width minimax over pseudo-legal moves,
// scored from White's side, with legality by king capture. Depth counts upwards; a node at
// Depth d looks 51 - d plies ahead, and Depth 49 with ListBuilding set records the legal moves.
int16_t SearchNode(bool White, int16_t Depth, Move& Best);

inline thread_local int16_t NodeCounter = 0;  // trials since the last clock refresh
// Clock refreshes of this thread, each after 200 trials: with NodeCounter they count its trials.
inline thread_local int64_t ClockRefreshes = 0;
// This thread's trials since both counters were last cleared.
inline int64_t ThreadTrials() {
  return 200 * ClockRefreshes + NodeCounter;
}
inline int16_t MateDistance = 0;      // taken off a king capture on the last ply
inline int16_t TradeBonus = 0;        // added to the score for every capture
inline int16_t CurrentRootIndex = 0;  // RootMoves index of the root move being tried
inline int16_t FoundRootIndex = 0;    // result of the root-list look-up, 0 when not listed
inline int32_t ReplyCount = 0;        // replies tried while listing; the root driver clears it
