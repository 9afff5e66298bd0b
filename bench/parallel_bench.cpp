#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "../tests/engine/position.h"
#include "engine/parallel_search.h"
#include "engine/root_search.h"
#include "engine/search_thread.h"
#include "model/clocks.h"
#include "platform/random.h"

// The root driver's search from the initial position at level 1 with the clock frozen (no time
// limit reached), to seven plies on 1, 2, 4, 8 threads and every core, and to eight plies on
// every core. Each run reports its trials (more on several threads than on one: the work a
// decided node would have skipped) and its speed-up over the first one-thread run of as many
// plies in the same process.
namespace {

int16_t StopAtPlies = 0;

bool StopAt(int16_t plies, const Move&, int16_t) {
  return plies >= StopAtPlies;
}

double OneThreadSeconds[9] = {};

void InitialPositionOnThreads(benchmark::State& state) {
  const auto plies = static_cast<int16_t>(state.range(0));
  const auto threads = static_cast<int16_t>(state.range(1));
  SetSearchThreads(threads);
  double seconds = 0;
  for (auto _ : state) {
    position::ResetSearchState();
    WhiteToMove = true;
    PlayerIsWhite = false;
    Level = 1;
    TimeCredit = 0;
    ComputerMinutes = ComputerSeconds = 0;
    StopAtPlies = plies;
    SeedGenerator(20261223);  // the same noise for every thread count
    UpdateClockHook = NoClockRefresh;
    IterationHook = StopAt;
    Move best;
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(RootSearch(true, best));
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    IterationHook = NoIterationReport;
  }
  SetSearchThreads(1);
  if (threads == 1 && OneThreadSeconds[plies] == 0) OneThreadSeconds[plies] = seconds;
  state.counters["threads"] = threads;
  state.counters["trials"] = static_cast<double>(SearchTrials());
  state.counters["trials_per_s"] = static_cast<double>(SearchTrials()) / seconds;
  if (OneThreadSeconds[plies] > 0) state.counters["speed_up"] = OneThreadSeconds[plies] / seconds;
}

void Arguments(benchmark::internal::Benchmark* bench) {
  for (const int64_t threads : {1, 2, 4, 8}) bench->Args({7, threads});
  bench->Args({7, MostSearchThreads()});
  bench->Args({8, MostSearchThreads()});
  bench->ArgNames({"plies", "threads"})->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
}

BENCHMARK(InitialPositionOnThreads)->Apply(Arguments);

}  // namespace
