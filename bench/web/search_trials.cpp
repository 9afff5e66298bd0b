// Move trials per second of the search from the first benchmark position at Depth 46 with the
// full evaluation, over searches run one after another for at least the seconds the page's
// address asks (?seconds=S, 5 unless given), shown as the page's title
// "search trials N per_s R", N the trials of one search.
#include <emscripten.h>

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
  const double least =
      EM_ASM_DOUBLE({ return Number(new URLSearchParams(location.search).get('seconds')) || 5; });
  int64_t trials = 0;
  int64_t total = 0;
  double seconds = 0;
  while (seconds < least) {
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
    seconds += (emscripten_get_now() - start) / 1000;
    trials = MainThread.Trials();
    total += trials;
  }
  // The page's thread names its title; a worker posts the text to the page, which does.
  EM_ASM(
      {
        const text = 'search trials ' + $0 + ' per_s ' + Math.round($1);
        if (self.document)
          document.title = text;
        else
          postMessage({result : text});
      },
      static_cast<double>(trials), static_cast<double>(total) / seconds);
  return 0;
}
