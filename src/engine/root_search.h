#pragma once

#include <cstdint>

#include "model/game_state.h"

// Chooses the computer's move for `side` (true = White) within the level's time: lists the
// legal moves, then deepens one ply per iteration. Returns the move's score from White's side.
int16_t RootSearch(bool side, Move& best);

inline int16_t MaterialBalance = 0;
inline int16_t TimeCredit = 0;  // seconds left over, carried from move to move at levels 0 to 5
inline int16_t BestRootIndex = 0;
inline int16_t BestRootScore = 0;
inline int16_t LiveRootMoves = 0;
inline int16_t DroppedRootMoves = 0;
inline GameText ThinkingText;  // the progress line at (240, 464)
