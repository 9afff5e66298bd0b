#include "uci/go_limits.h"

#include <algorithm>

#include "uci/words.h"

namespace {

constexpr int64_t MaxMilliseconds = 1000LL * 60 * 60 * 24 * 7;

bool ReadValue(const std::vector<std::string_view>& words, size_t& at, int64_t lowest,
               int64_t& value) {
  if (at + 1 >= words.size() || !ReadNumber(words[at + 1], lowest, MaxMilliseconds, value))
    return false;
  ++at;
  return true;
}

constexpr std::string_view GoWords[] = {"infinite", "ponder",    "wtime",      "btime", "winc",
                                        "binc",     "movestogo", "movetime",   "depth", "nodes",
                                        "mate",     "perft",     "searchmoves"};

bool IsGoWord(std::string_view word) {
  for (const std::string_view goWord : GoWords)
    if (word == goWord) return true;
  return false;
}

}  // namespace

GoLimits ReadGoLimits(const std::vector<std::string_view>& words) {
  GoLimits limits;
  for (size_t at = 0; at < words.size(); ++at) {
    const std::string_view word = words[at];
    if (word == "searchmoves") {
      while (at + 1 < words.size() && !IsGoWord(words[at + 1]))
        limits.SearchMoves.push_back(words[++at]);
    }
    if (word == "infinite") limits.Infinite = true;
    if (word == "ponder") limits.Ponder = true;
    if (word == "wtime") ReadValue(words, at, -MaxMilliseconds, limits.WhiteTime);
    if (word == "btime") ReadValue(words, at, -MaxMilliseconds, limits.BlackTime);
    if (word == "winc") ReadValue(words, at, 0, limits.WhiteIncrement);
    if (word == "binc") ReadValue(words, at, 0, limits.BlackIncrement);
    if (word == "movestogo") ReadValue(words, at, 0, limits.MovesToGo);
    if (word == "movetime") ReadValue(words, at, 0, limits.MoveTime);
    if (word == "depth") ReadValue(words, at, 1, limits.Depth);
    if (word == "nodes") ReadValue(words, at, 1, limits.Nodes);
    if (word == "mate") ReadValue(words, at, 1, limits.Mate);
    if (word == "perft") {
      limits.Perft = 0;
      ReadValue(words, at, 1, limits.Perft);
    }
  }
  limits.Depth = std::min<int64_t>(limits.Depth, 51);
  return limits;
}

int64_t DepthLimit(const GoLimits& limits) {
  if (limits.Mate == 0) return limits.Depth;
  const int64_t matePlies = std::min<int64_t>(2 * limits.Mate + 1, 51);
  return limits.Depth == 0 ? matePlies : std::min(limits.Depth, matePlies);
}

// The per-game levels give a move what is left of the game divided by 27, plus a second; here
// half the increment takes the second's place, a stated number of moves to go replaces the 27,
// and a margin keeps the clock from running out. Spending only half the increment keeps a
// reserve that the time lost between moves would otherwise wear down over a long game.
int64_t MoveBudget(const GoLimits& limits, bool white) {
  if (limits.MoveTime != NotGiven) return std::max<int64_t>(limits.MoveTime - 10, 1);
  const int64_t left = white ? limits.WhiteTime : limits.BlackTime;
  if (left == NotGiven) return NotGiven;
  if (left <= 0) return 1;
  const int64_t increment = white ? limits.WhiteIncrement : limits.BlackIncrement;
  const int64_t moves = limits.MovesToGo > 0 ? std::min<int64_t>(limits.MovesToGo, 27) : 27;
  const int64_t share = left / moves + increment / 2;
  const int64_t margin = std::min<int64_t>(left / 10 + 20, 1000);
  return std::clamp<int64_t>(share, 1, std::max<int64_t>(left - margin, 1));
}
