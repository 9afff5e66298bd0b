#include "uci/bench.h"

#include <chrono>
#include <string>

#include "engine/parallel_search.h"
#include "engine/root_search.h"
#include "model/game_state.h"
#include "platform/random.h"
#include "uci/engine_move.h"
#include "uci/output.h"
#include "uci/position.h"
#include "uci/words.h"

namespace {

constexpr int64_t BenchPlies = 5;
constexpr uint64_t BenchSeed = 20260101;

constexpr const char* BenchPositions[] = {
    "startpos",
    "fen r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N2N2/PP2BPPP/R2QKB1R w KQ - 0 9",
    "fen r2q1rk1/1b2bppp/p2ppn2/1p6/3NP3/1BN1B3/PPP2PPP/R2QR1K1 w - - 0 12",
    "fen 2r2rk1/pp1bqppp/2n1pn2/3p4/3P4/2PBPN2/P1Q2PPP/R4RK1 b - - 3 15",
    "fen 8/5pk1/6p1/3R4/5P2/1r4P1/5K2/8 w - - 0 45",
};

// The positions are searched again until this long has passed, so that the speed can be read
// on many threads too.
constexpr int64_t BenchMilliseconds = 1000;

// One pass over the positions, each searched as the first time; its trial total.
int64_t BenchPass(bool tell) {
  GoLimits limits;
  limits.Depth = BenchPlies;
  int64_t total = 0;
  int number = 0;
  for (const char* position : BenchPositions) {
    std::string fault;
    SetPosition(position, fault);
    StartEngineGame();
    SeedGenerator(BenchSeed);
    ChooseEngineMove(limits, false);
    total += SearchTrials();
    ++number;
    if (tell)
      Say("info string bench position " + std::to_string(number) + " trials " +
          std::to_string(SearchTrials()));
  }
  return total;
}

}  // namespace

int64_t RunBench(int16_t threads) {
  const int16_t level = Level;
  const bool book = OwnBook;
  const int16_t ownThreads = SearchThreads();
  SetSearchThreads(threads);
  Level = 1;
  OwnBook = false;
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [start] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
  };
  const int64_t signature = BenchPass(true);
  int64_t trials = signature;
  int passes = 1;
  for (; elapsed() < BenchMilliseconds; ++passes) trials += BenchPass(false);
  const int64_t milliseconds = std::max<int64_t>(elapsed(), 1);
  Level = level;
  OwnBook = book;
  SetSearchThreads(ownThreads);
  StartEngineGame();
  ResetPosition();
  if (threads > 1) Say("info string bench on " + std::to_string(threads) + " threads");
  Say("Total " + std::to_string(signature) + " trials; " + std::to_string(passes) +
      (passes == 1 ? " pass: " : " passes: ") + std::to_string(trials) + " trials in " +
      std::to_string(milliseconds) + " ms, " + std::to_string(trials * 1000 / milliseconds) +
      " trials/s");
  return signature;
}

bool ReadThreadCount(std::string_view word, int16_t& threads) {
  int64_t count = 0;
  if (!ReadNumber(word, 1, MostSearchThreads(), count)) return false;
  threads = static_cast<int16_t>(count);
  return true;
}

std::string ThreadCountRule() {
  return "bench takes a thread count from 1 to " + std::to_string(MostSearchThreads()) +
         ", the number of cores";
}

void BenchCommand(const std::vector<std::string_view>& words) {
  int16_t threads = 1;
  if (words.size() > 1 && !ReadThreadCount(words[1], threads))
    Say("info string " + ThreadCountRule());
  else
    RunBench(threads);
}
