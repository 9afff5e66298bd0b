#include <benchmark/benchmark.h>

#include <cstdint>

#include "../tests/engine/position.h"
#include "engine/root_search.h"
#include "engine/search_thread.h"
#include "game/clock.h"
#include "model/clocks.h"
#include "platform/timer.h"

// The deepest iteration the root driver completes within level 1's ten seconds, on the game's
// clock and real time: from the initial position (as the first search after the book would
// start) and from three middlegame positions.
namespace {

constexpr const char* kPositions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r4rk1/pp2bppp/2n1pn2/3p4/3P4/2NBPN2/PP3PPP/R4RK1 w - - 0 1",
    "2r2rk1/1p2bppp/p1n1p3/3p4/3P1B2/P1N1P3/1P3PPP/2R2RK1 b - - 0 1",
    "r4rk1/1b2bppp/p2ppn2/1p6/3NP3/1BN5/PPP2PPP/3R1RK1 w - - 0 1",
};

int16_t DeepestPlies = 0;

bool RecordDepth(int16_t plies, const Move&, int16_t) {
  DeepestPlies = plies;
  return false;
}

void DeepestIterationAtLevelOne(benchmark::State& state) {
  const auto index = static_cast<size_t>(state.range(0));
  int64_t trials = 0;
  for (auto _ : state) {
    position::ResetSearchState();
    const bool white = position::SetFen(kPositions[index]);
    WhiteToMove = white;
    PlayerIsWhite = !white;
    MoveNumber = index == 0 ? 0 : 20;
    Level = 1;
    TimeCredit = 0;
    ShowScore = false;
    ComputerMinutes = ComputerSeconds = 0;
    GetTime(ClockReading);
    DeepestPlies = 0;
    UpdateClockHook = UpdateClock;
    IterationHook = RecordDepth;
    Move best;
    benchmark::DoNotOptimize(RootSearch(white, best));
    UpdateClockHook = NoClockRefresh;
    IterationHook = NoIterationReport;
    trials = SearchTrials();
  }
  state.counters["deepest_plies"] = DeepestPlies;
  state.counters["trials"] = static_cast<double>(trials);
  state.counters["trials_per_s"] =
      benchmark::Counter(static_cast<double>(trials), benchmark::Counter::kIsRate);
}

BENCHMARK(DeepestIterationAtLevelOne)
    ->DenseRange(0, 3)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
