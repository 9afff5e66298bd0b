#pragma once

#include <cstdint>

#include "model/move.h"

// The root search shared among threads. Every thread searches on its own record (its board a
// copy of the game's, its running score, its counters); the result, the root table and the best
// move are those of the search on one thread, only the trials may be more.

constexpr int16_t MaxSearchThreads = 64;

// The threads that search, the calling one included: 1 up to MaxSearchThreads. The helper
// threads are started here, once, and wait for work between searches; the root driver's search
// of the root node becomes SearchRootNode, with the task tables.
void SetSearchThreads(int16_t threads);
int16_t SearchThreads();

// The cores of this machine, at most MaxSearchThreads: the most threads worth searching with.
int16_t MostSearchThreads();

// SearchNode at the root (Depth = RootDepth, the root driver's state set up), shared among the
// threads when there are several and the search is deep enough to be worth it. The clock
// refresh is called from the calling thread only, the others take its seconds.
int16_t SearchRootNode(bool White, int16_t Depth, Move& Best);
