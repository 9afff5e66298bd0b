#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

constexpr int64_t NotGiven = INT64_MIN;

// What a `go` command asks for, times in milliseconds.
struct GoLimits {
  int64_t WhiteTime = NotGiven;  // may be negative: a clock already run out
  int64_t BlackTime = NotGiven;
  int64_t WhiteIncrement = 0;
  int64_t BlackIncrement = 0;
  int64_t MovesToGo = 0;
  int64_t MoveTime = NotGiven;
  int64_t Depth = 0;  // plies, 0 for no limit
  int64_t Nodes = 0;  // trials, 0 for no limit
  int64_t Mate = 0;   // moves to a mate looked for, 0 for none
  bool Infinite = false;
  bool Ponder = false;       // on the GUI's guess of the reply, with no limit until ponderhit
  int64_t Perft = NotGiven;  // plies of a move-path count instead of a search; 0 without them
  std::vector<std::string_view> SearchMoves;  // the words after searchmoves, as given
};

// The words after "go"; unknown words and malformed numbers are passed over, except after
// searchmoves, which takes every word up to the next of the go's own.
GoLimits ReadGoLimits(const std::vector<std::string_view>& words);

// The plies to search at most: the depth, or for a mate in N the 2N + 1 plies in which the
// search sees the king taken after the N-th move; 0 for no limit.
int64_t DepthLimit(const GoLimits& limits);

// The milliseconds one move may take for the side: movetime as it is, or the clock's time
// spread over the moves to come the way the per-game levels spread theirs; NotGiven when the
// limits set no time for the side, so that the level decides.
int64_t MoveBudget(const GoLimits& limits, bool white);
