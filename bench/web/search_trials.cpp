// Move trials per second of the search from the first benchmark position at Depth 46 with the
// full evaluation, the best of three searches, written to the console as
// "search trials N per_s R".
#include <emscripten.h>

#include <cstdio>

#include "../search_root.h"
#include "engine/search_thread.h"
#include "platform/graphics/graphics.h"
#ifdef VARN_BROWSER_BACKEND
#include "platform/backends/browser/browser_backend.h"
#endif

int main() {
#ifdef VARN_BROWSER_BACKEND
  UseBrowserBackend();
#endif
  int16_t driver = 0;
  int16_t mode = 0;
  RegisterBGIdriver(EgaVgaDriver);
  InitGraph(driver, mode, "");
  constexpr int16_t depth = 46;
  int64_t trials = 0;
  double best = 0;
  for (int run = 0; run < 3; ++run) {
    const bool white = bench_root::PrepareRoot(bench_root::kPositions[0], depth);
    MainThread.ClockRefreshes = 0;  // the search counts its clock refreshes, one every 200 trials
    MainThread.NodeCounter = 0;
    UpdateClockHook = NoClockRefresh;
    Move move;
    const double start = emscripten_get_now();
    if (white) {
      engine::Search<true, engine::Scoring::Full>(MainThread, depth, move);
    } else {
      engine::Search<false, engine::Scoring::Full>(MainThread, depth, move);
    }
    const double seconds = (emscripten_get_now() - start) / 1000;
    trials = MainThread.Trials();
    if (trials / seconds > best) best = trials / seconds;
  }
  std::printf("search trials %lld per_s %.0f\n", static_cast<long long>(trials), best);
  return 0;
}
