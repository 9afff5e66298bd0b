#include "engine/search_thread.h"

void SearchThread::Reset() {
  Board = ::Board;
  RunningScore = 0;
  AbortSearch = false;
  NodeCounter = 0;
  ClockRefreshes = 0;
  ElapsedSeconds = 0;
}

void NoClockRefresh(bool) {}

void RefreshClock(SearchThread& thread) {
  ++thread.ClockRefreshes;
  if (thread.Helper) {
    thread.ElapsedSeconds = SharedSeconds.load(std::memory_order_relaxed);
  } else {
    UpdateClockHook(false);
    SharedSeconds.store(thread.ElapsedSeconds, std::memory_order_relaxed);
  }
  if (SharedStop.load(std::memory_order_relaxed)) thread.AbortSearch = true;
}
