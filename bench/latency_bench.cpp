#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "../tests/uci_process.h"
#include "engine/parallel_search.h"

// How soon varn3-uci answers, through pipes as a GUI hears it, on one thread and on every core:
// from stop to bestmove in a running search, from ponderhit to bestmove once the ponder search
// has reached its depth, and how far past its movetime a search answers. Each figure is the
// time of one answer, in milliseconds of the wall clock.
namespace {

using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* Position = "position startpos moves e2e4 e7e5 g1f3 b8c6 f1b5 a7a6";

class Engine {
 public:
  explicit Engine(int64_t threads) {
    engine_.Send("setoption name OwnBook value false");
    engine_.Send("setoption name Threads value " + std::to_string(threads));
    Ready();
  }

  void Ready() {
    engine_.Send("isready");
    if (!engine_.WaitFor("readyok", kLineWait)) throw std::runtime_error("no readyok");
    engine_.ForgetSeen();
  }

  void Send(const std::string& line) { engine_.Send(line); }

  // Milliseconds from now to the bestmove.
  double MillisecondsToBestMove() {
    const auto start = SteadyClock::now();
    if (!engine_.WaitFor("bestmove", kLineWait)) throw std::runtime_error("no bestmove");
    const std::chrono::duration<double, std::milli> took = SteadyClock::now() - start;
    engine_.ForgetSeen();
    return took.count();
  }

 private:
  UciProcess engine_{{VARN3_UCI}};
};

// The manual time of each iteration is the time to the answer; the counters are the latency,
// that time less `expected`, in milliseconds: its mean and its worst.
template <class Measure>
void MeasureLatency(benchmark::State& state, double expected, Measure measure) {
  Engine engine(state.range(0));
  double total = 0;
  double worst = -expected;
  for (auto _ : state) {
    const double milliseconds = measure(engine);
    total += milliseconds - expected;
    worst = std::max(worst, milliseconds - expected);
    state.SetIterationTime(milliseconds / 1000);
  }
  state.counters["mean_ms"] = total / static_cast<double>(state.iterations());
  state.counters["worst_ms"] = worst;
}

// `command` 300 ms into the search `go` starts; the milliseconds from it to the bestmove.
double AnswerTo(Engine& engine, const char* go, const char* command) {
  engine.Send(Position);
  engine.Send(go);
  std::this_thread::sleep_for(milliseconds(300));
  engine.Send(command);
  return engine.MillisecondsToBestMove();
}

void StopToBestMove(benchmark::State& state) {
  MeasureLatency(state, 0, [](Engine& engine) { return AnswerTo(engine, "go infinite", "stop"); });
}

// Four plies take a few milliseconds: the ponder search waits for the ponderhit.
void PonderhitToBestMove(benchmark::State& state) {
  MeasureLatency(state, 0, [](Engine& engine) {
    return AnswerTo(engine, "go ponder depth 4 movetime 10000", "ponderhit");
  });
}

// The driver stops deepening at three fifths of the time, so an answer may come early: the
// overrun is then negative.
constexpr int MoveTime = 200;

void MovetimeOverrun(benchmark::State& state) {
  MeasureLatency(state, MoveTime, [](Engine& engine) {
    engine.Send(Position);
    engine.Ready();
    engine.Send("go movetime " + std::to_string(MoveTime));
    return engine.MillisecondsToBestMove();
  });
}

void Threads(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1);
  if (MostSearchThreads() > 1) benchmark->Arg(MostSearchThreads());
  benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
}

BENCHMARK(StopToBestMove)->Apply(Threads);
BENCHMARK(PonderhitToBestMove)->Apply(Threads);
BENCHMARK(MovetimeOverrun)->Apply(Threads);

}  // namespace
