#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>

#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/window/window_backend.h"
#include "platform/graphics/graphics.h"
#include "platform/keys/keyboard.h"

namespace {

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The window on the display there is, or on SDL's offscreen driver when there is none. Opened
// once, as the program does, and kept for every benchmark that needs it.
bool OpenWindow() {
  static const bool open = [] {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    UseWindowBackend();
    if (RegisterBGIdriver(EgaVgaDriver) < 0) return false;
    int16_t driver = 0;
    int16_t mode = 0;
    InitGraph(driver, mode, "");
    return GraphResult() == GrOk;
  }();
  UseWindowBackend();
  return open;
}

// The key test of the program's waiting loops and menus, with no key waiting.
void KeyTest(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(KeyPressed());
}

void BM_KeyTestHeadless(benchmark::State& state) {
  UseHeadlessBackend();
  KeyTest(state);
}
BENCHMARK(BM_KeyTestHeadless);

// With the window's events and presentation serviced every few milliseconds.
void BM_KeyTestWithWindow(benchmark::State& state) {
  if (!OpenWindow()) return state.SkipWithError(GraphErrorMsg(GraphResult()));
  KeyTest(state);
}
BENCHMARK(BM_KeyTestWithWindow);

// A waiting loop as the program's, with no key coming: the share of one core it uses.
void BM_IdleWaitForKey(benchmark::State& state) {
  if (!OpenWindow()) return state.SkipWithError(GraphErrorMsg(GraphResult()));
  double cpu = 0;
  double polls = 0;
  for (auto _ : state) {
    const double start = ProcessCpuSeconds();
    for (int i = 0; i < 100 && !KeyPressed(); ++i) IdlePause();
    cpu += ProcessCpuSeconds() - start;
    polls += 100;
  }
  state.counters["cpu_per_wall"] =
      benchmark::Counter(cpu, benchmark::Counter::kIsRate);  // seconds of CPU per second
  state.counters["polls_per_second"] = benchmark::Counter(polls, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IdleWaitForKey)->UseRealTime()->MeasureProcessCPUTime()->Iterations(20);

}  // namespace
