#pragma once

#include <cstdint>

#include "model/game_state.h"

// The one recursive procedure of the search: a full-width minimax over pseudo-legal moves,
// scored from White's side, with legality by king capture. Depth counts upwards; a node at
// Depth d looks 51 - d plies ahead, and Depth 49 with ListBuilding set records the legal moves.
// Searches on MainThread, its board a copy of the game's, collecting lines where CollectLines
// (engine/line.h) asks for them.
int16_t SearchNode(bool White, int16_t Depth, Move& Best);

inline int16_t MateDistance = 0;      // taken off a king capture on the last ply
inline int16_t TradeBonus = 0;        // added to the score for every capture
inline int16_t CurrentRootIndex = 0;  // RootMoves index of the root move being tried
inline int16_t FoundRootIndex = 0;    // result of the root-list look-up, 0 when not listed
inline int32_t ReplyCount = 0;        // replies tried while listing; the root driver clears it
