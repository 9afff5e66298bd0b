#include "engine/search_thread.h"

#include "model/game_state.h"

namespace {

bool TrialsUsedUp() {
  return LimitedTrials.fetch_add(TrialsPerRefresh, std::memory_order_relaxed) + TrialsPerRefresh +
             ReplayTrials >=
         TrialLimit;
}

}  // namespace

void SearchThread::Reset() {
  Board = ::Board;
  RunningScore = 0;
  AbortSearch = false;
  NodeCounter = 0;
  ClockRefreshes = 0;
  ElapsedSeconds = 0;
}

void NoClockRefresh(bool) {}

void PublishSeconds(int32_t seconds) {
  // Written only when it changes, so that the helpers' reads find the line in their caches.
  if (SharedSeconds.load(std::memory_order_relaxed) != seconds)
    SharedSeconds.store(seconds, std::memory_order_relaxed);
}

void RefreshClock(SearchThread& thread) {
  ++thread.ClockRefreshes;
  if (thread.Helper) {
    thread.ElapsedSeconds = SharedSeconds.load(std::memory_order_relaxed);
  } else {
    UpdateClockHook(false);
    PublishSeconds(thread.ElapsedSeconds);
  }
  if (TrialLimit > 0 && TrialsUsedUp()) {
    thread.ElapsedSeconds = TimeLimit;
    if (!thread.Helper) PublishSeconds(TimeLimit);
  }
  if (SharedStop.load(std::memory_order_relaxed)) thread.AbortSearch = true;
}
