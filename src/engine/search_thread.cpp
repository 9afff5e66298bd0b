#include "engine/search_thread.h"

#include "model/game_state.h"

void SearchThread::Reset() {
  Board = ::Board;
  RunningScore = 0;
  AbortSearch = false;
  NodeCounter = 0;
  ClockRefreshes = 0;
  ElapsedSeconds = 0;
}

void NoClockRefresh(bool) {}

bool ClaimTrials(int64_t trials) {
  return TrialLimit == 0 ||
         LimitedTrials.fetch_add(trials, std::memory_order_relaxed) + trials + ReplayTrials <=
             TrialLimit;
}

void ReturnTrials(int64_t trials) {
  if (TrialLimit > 0) LimitedTrials.fetch_sub(trials, std::memory_order_relaxed);
}

int64_t HelperTrials() {
  return HelperTrialCount.load(std::memory_order_relaxed);
}

void ClearHelperTrials() {
  HelperTrialCount.store(0, std::memory_order_relaxed);
}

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
  if (!ClaimTrials(TrialsPerRefresh)) {
    thread.ElapsedSeconds = TimeLimit;
    if (!thread.Helper) PublishSeconds(TimeLimit);
  }
  if (SharedStop.load(std::memory_order_relaxed)) thread.AbortSearch = true;
}
