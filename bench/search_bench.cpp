#include <benchmark/benchmark.h>

#include <cstdint>

#include "../tests/engine/position.h"
#include "engine/clock_seam.h"
#include "engine/node.h"
#include "engine/search.h"

// Move trials per second of the search node from three fixed middlegame positions and the initial
// position at Depth 46 (five plies) and 45 (six plies), with the material-only and the full
// evaluation. The trial count
// of each search is its signature: it changes only when the search's behaviour changes.
namespace {

constexpr const char* kPositions[] = {
    "r4rk1/pp2bppp/2n1pn2/3p4/3P4/2NBPN2/PP3PPP/R4RK1 w - - 0 1",
    "2r2rk1/1p2bppp/p1n1p3/3p4/3P1B2/P1N1P3/1P3PPP/2R2RK1 b - - 0 1",
    "r4rk1/1b2bppp/p2ppn2/1p6/3NP3/1BN5/PPP2PPP/3R1RK1 w - - 0 1",
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1",
};

int64_t ClockRefreshes = 0;
void CountRefresh(bool) {
  ++ClockRefreshes;
}

// The state the root driver leaves before an iteration: material, king squares, the trade
// bonus and the mate distance of that root Depth, the list of root moves.
bool PrepareRoot(const char* fen, int16_t depth) {
  position::ResetSearchState();
  const bool white = position::SetFen(fen);
  static constexpr int16_t kMaterial[7] = {0, 0, 900, 500, 300, 300, 100};
  int16_t material = 0;
  for (int file = 1; file <= 8; ++file)
    for (int rank = 1; rank <= 8; ++rank) {
      const PieceCode code = Board[file][rank];
      if (code == King) WhiteKingFile = file, WhiteKingRank = rank;
      if (code == -King) BlackKingFile = file, BlackKingRank = rank;
      material = static_cast<int16_t>(material + (code > 0 ? kMaterial[code] : 0) -
                                      (code < 0 ? kMaterial[-code] : 0));
    }
  MoveNumber = 20;
  WhiteToMove = white;
  PlayerIsWhite = !white;
  TradeBonus = static_cast<int16_t>(material / 50 < -30  ? -30
                                    : material / 50 > 30 ? 30
                                                         : material / 50);
  RunningScore = material;
  position::ListMoves(white);
  RunningScore = material;
  MateDistance = static_cast<int16_t>((49 - depth) / 2 * 100);
  RootDepth = depth;
  return white;
}

template <engine::Scoring S>
void SearchTrials(benchmark::State& state) {
  const char* fen = kPositions[state.range(0)];
  const auto depth = static_cast<int16_t>(state.range(1));
  int64_t trials = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const bool white = PrepareRoot(fen, depth);
    ClockRefreshes = 0;
    NodeCounter = 0;
    UpdateClockHook = CountRefresh;
    Move best;
    state.ResumeTiming();
    benchmark::DoNotOptimize(white ? engine::Search<true, S>(depth, best)
                                   : engine::Search<false, S>(depth, best));
    state.PauseTiming();
    UpdateClockHook = NoClockRefresh;
    trials = ClockRefreshes * 200 + NodeCounter;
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

}  // namespace
