#pragma once

#include <atomic>
#include <cstdint>

#include "engine/line.h"
#include "model/board.h"

// A thread refreshes the clock after this many trials of its own.
constexpr int64_t TrialsPerRefresh = 200;

// Everything one searching thread owns. The search hands its thread's record down the
// recursion, so no node looks up which thread it runs on. Records never share a cache line:
// each thread writes its own on every trial.
struct alignas(64) SearchThread {
  BoardArray Board{};  // the board searched on: a copy of the game's, moves made on it
  int16_t RunningScore = 0;
  bool AbortSearch = false;
  bool Helper = false;      // not the thread that started the search
  int16_t NodeCounter = 0;  // trials since the last clock refresh
  // Clock refreshes, each after 200 trials: with NodeCounter they count the thread's trials.
  int64_t ClockRefreshes = 0;
  int32_t ElapsedSeconds = 0;  // in the unit of the time limit
  // The line below each node being searched, by its Depth, where lines are collected.
  MoveLine Lines[MaxLinePlies];

  // Trials since the counters were last cleared.
  int64_t Trials() const { return TrialsPerRefresh * ClockRefreshes + NodeCounter; }

  // As a new run of the program has it; the board to the game's, the helper flag kept.
  void Reset();
};

// The record of the thread that starts searches: the one the game and the front ends use.
inline constinit SearchThread MainThread;

// The search refreshes the clock every 200 trials. The clock belongs to the game flow, which
// plugs its refresh in here; until then the refresh does nothing. Only the thread that started
// the search calls it: no front end is ever called from a helper.
using ClockRefresh = void (*)(bool player);
void NoClockRefresh(bool player);
inline ClockRefresh UpdateClockHook = NoClockRefresh;

// What the helpers learn of the thread that started the search while they run: a stop, and the
// seconds its clock shows, which its clock refresh keeps.
inline std::atomic<bool> SharedStop{false};
inline std::atomic<int32_t> SharedSeconds{0};
void PublishSeconds(int32_t seconds);

// A limit on the trials of every thread together, 0 for none; a front end sets it before a
// search, which starts the count. A thread claims its trials 200 ahead, as it starts and at each
// clock refresh; from the refresh whose claim would pass the limit its clock shows the time limit,
// which ends the search as time would. So the claims granted never pass the limit; only the moves a
// thread still tries, unsearched, as it leaves the nodes it stopped in run past it.
inline int64_t TrialLimit = 0;
inline std::atomic<int64_t> LimitedTrials{0};
// While the threads search a shared search's tasks, the trials its replay may still take: no
// more than its collection took, which meets the same nodes and more.
inline int64_t ReplayTrials = 0;
// False when the trials would pass the limit; they stay claimed, as trials a thread may still
// make as it stops, until it gives back what it did not use.
bool ClaimTrials(int64_t trials);
void ReturnTrials(int64_t trials);

// Trials the helper threads made since the counts were last cleared, as of their last task.
inline std::atomic<int64_t> HelperTrialCount{0};
int64_t HelperTrials();
void ClearHelperTrials();

// The main thread: its clock, then the shared seconds; the helpers take those. Either learns of
// a stop from another thread, and of the trial limit.
[[gnu::noinline]] void RefreshClock(SearchThread& thread);
