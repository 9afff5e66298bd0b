#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/node.h"
#include "engine/search.h"
#include "engine/search_thread.h"
#include "search_root.h"

// Move trials per second of the search node from three fixed middlegame positions and the initial
// position at Depth 46 (five plies) and 45 (six plies), with the material-only and the full
// evaluation, and in the variants of the UCI front end. The trial count
// of each search is its signature: it changes only when the search's behaviour changes.
namespace {

template <engine::Scoring S>
void SearchTrials(benchmark::State& state) {
  const char* fen = bench_root::kPositions[state.range(0)];
  const auto depth = static_cast<int16_t>(state.range(1));
  int64_t trials = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const bool white = bench_root::PrepareRoot(fen, depth);
    MainThread.ClockRefreshes = 0;
    MainThread.NodeCounter = 0;
    UpdateClockHook = NoClockRefresh;
    Move best;
    state.ResumeTiming();
    benchmark::DoNotOptimize(white ? engine::Search<true, S>(MainThread, depth, best)
                                   : engine::Search<false, S>(MainThread, depth, best));
    state.PauseTiming();
    trials = MainThread.Trials();
    state.ResumeTiming();
  }
  state.counters["trials"] = static_cast<double>(trials);
  state.counters["trials_per_s"] =
      benchmark::Counter(static_cast<double>(trials) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void Arguments(benchmark::internal::Benchmark* bench) {
  for (int64_t position = 0; position < 4; ++position)
    for (int64_t depth : {46, 45}) bench->Args({position, depth});
  bench->ArgNames({"position", "depth"})->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(SearchTrials<engine::Scoring::MaterialOnly>)->Apply(Arguments);
BENCHMARK(SearchTrials<engine::Scoring::Full>)->Apply(Arguments);
// The UCI front end's search without the line and with it: the cost of collecting the line.
BENCHMARK(SearchTrials<engine::Scoring::WithoutKeys>)->Apply(Arguments);
BENCHMARK(SearchTrials<engine::Scoring::WithLine>)->Apply(Arguments);

}  // namespace
