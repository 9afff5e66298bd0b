#include "engine/parallel_search.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/node.h"
#include "engine/search.h"
#include "engine/split.h"
#include "model/clocks.h"

namespace {

using engine::SplitTask;

// Searches of fewer plies are over before sharing them would pay.
constexpr int16_t DeepestUnsharedRoot = 48;
// Enough tasks for each thread that the last ones to finish are small.
constexpr int32_t TasksPerThread = 32;

struct Pool {
  std::mutex Lock;
  std::condition_variable WorkArrived;
  std::condition_variable WorkDone;
  uint64_t Generation = 0;  // counts the task phases handed out
  int16_t Busy = 0;         // helpers still working on the current phase
  bool Quit = false;
  int16_t Helpers = 0;
  std::thread Threads[MaxSearchThreads];

  ~Pool();
};

Pool Helpers;

// What every thread takes from the thread that started the search, for the current phase.
BoardArray RootBoard;
int32_t RootElapsed = 0;
bool TaskSideWhite = true;
std::atomic<int32_t> NextTask{0};
std::atomic<int64_t> HelperTrialCount{0};

thread_local bool Helper = false;

void RunTask(SplitTask& task) {
  const int plies = engine::SplitDepth - RootDepth;
  PieceCode moved[engine::MaxSplitPlies];
  PieceCode captured[engine::MaxSplitPlies];
  for (int ply = 0; ply < plies; ++ply) {
    const Move& m = task.Path[ply];
    moved[ply] = Board[m.FromFile][m.FromRank];
    captured[ply] = Board[m.ToFile][m.ToRank];
    Board[m.FromFile][m.FromRank] = Empty;
    Board[m.ToFile][m.ToRank] = PlacedPiece(moved[ply], m.ToRank);
  }
  RunningScore = task.Score;
  Move best;
  task.Result = TaskSideWhite
                    ? engine::Search<true, engine::Scoring::WithoutKeys>(engine::SplitDepth, best)
                    : engine::Search<false, engine::Scoring::WithoutKeys>(engine::SplitDepth, best);
  task.Complete = !AbortSearch;
  if (AbortSearch) engine::SharedStop.store(true, std::memory_order_relaxed);
  for (int ply = plies - 1; ply >= 0; --ply) {
    const Move& m = task.Path[ply];
    Board[m.ToFile][m.ToRank] = captured[ply];
    Board[m.FromFile][m.FromRank] = moved[ply];
  }
}

// Takes the tasks in the order the search meets them until none is left or the search stops.
// A helper counts its trials in after every task; the thread that started the search names the
// root move of its task as the one being searched.
void RunTasks() {
  while (!engine::SharedStop.load(std::memory_order_relaxed)) {
    const int32_t k = NextTask.fetch_add(1, std::memory_order_relaxed);
    if (k >= engine::SplitTaskCount) return;
    SplitTask& task = engine::SplitTasks[k];
    if (!Helper) CurrentRootIndex = task.RootIndex;
    const int64_t before = ThreadTrials();
    RunTask(task);
    if (Helper) HelperTrialCount.fetch_add(ThreadTrials() - before, std::memory_order_relaxed);
  }
}

// A helper started between two phases waits for the next one.
void HelperLoop(uint64_t seen) {
  Helper = true;
  for (;;) {
    {
      std::unique_lock<std::mutex> hold(Helpers.Lock);
      Helpers.WorkArrived.wait(hold, [&] { return Helpers.Quit || Helpers.Generation != seen; });
      if (Helpers.Quit) return;
      seen = Helpers.Generation;
    }
    Board = RootBoard;
    ElapsedSeconds = RootElapsed;
    AbortSearch = false;
    RunTasks();
    std::lock_guard<std::mutex> hold(Helpers.Lock);
    if (--Helpers.Busy == 0) Helpers.WorkDone.notify_one();
  }
}

void StopHelpers() {
  {
    std::lock_guard<std::mutex> hold(Helpers.Lock);
    Helpers.Quit = true;
  }
  Helpers.WorkArrived.notify_all();
  for (int16_t k = 0; k < Helpers.Helpers; ++k) Helpers.Threads[k].join();
  Helpers.Helpers = 0;
  Helpers.Quit = false;
}

Pool::~Pool() {
  StopHelpers();
}

// Every thread searches the collected tasks; the calling thread returns when all are done.
void SearchTasks(bool white, int16_t depth) {
  RootBoard = Board;
  RootElapsed = ElapsedSeconds;
  TaskSideWhite = ((engine::SplitDepth - depth) % 2 == 0) == white;
  NextTask.store(0, std::memory_order_relaxed);
  engine::SharedStop.store(false, std::memory_order_relaxed);
  {
    std::lock_guard<std::mutex> hold(Helpers.Lock);
    Helpers.Busy = Helpers.Helpers;
    ++Helpers.Generation;
  }
  Helpers.WorkArrived.notify_all();
  RunTasks();
  std::unique_lock<std::mutex> hold(Helpers.Lock);
  Helpers.WorkDone.wait(hold, [] { return Helpers.Busy == 0; });
}

int16_t SearchRootOnce(bool white, int16_t depth, int16_t rootScore, Move& best) {
  FoundRootIndex = 0;
  RunningScore = rootScore;
  return white ? engine::Search<true, engine::Scoring::Full>(depth, best)
               : engine::Search<false, engine::Scoring::Full>(depth, best);
}

void CollectTasks(bool white, int16_t depth, int16_t rootScore, int16_t splitDepth) {
  engine::SplitDepth = splitDepth;
  engine::Phase = engine::SplitPhase::Collect;
  engine::SplitTaskCount = 0;
  engine::SplitOverflow = false;
  Move unused;
  SearchRootOnce(white, depth, rootScore, unused);
  engine::Phase = engine::SplitPhase::Off;
}

// The nearest split below the root that gives every thread enough tasks and fits the table.
bool CollectEnoughTasks(bool white, int16_t depth, int16_t rootScore) {
  const int32_t wanted = TasksPerThread * (Helpers.Helpers + 1);
  const int16_t deepest =
      std::min<int16_t>(49, static_cast<int16_t>(depth + engine::MaxSplitPlies));
  for (int16_t split = static_cast<int16_t>(depth + 1); split <= deepest; ++split) {
    CollectTasks(white, depth, rootScore, split);
    if (AbortSearch) return false;
    if (engine::SplitOverflow) {
      CollectTasks(white, depth, rootScore, static_cast<int16_t>(split - 1));
      return !AbortSearch;
    }
    if (engine::SplitTaskCount >= wanted) return true;
  }
  return true;
}

int16_t SearchShared(bool white, int16_t depth, Move& best) {
  const int16_t rootScore = RunningScore;
  int16_t result = rootScore;
  if (CollectEnoughTasks(white, depth, rootScore)) {
    SearchTasks(white, depth);
    // The calling thread may have waited long for the others: its clock is read again.
    UpdateClockHook(false);
    const bool stopped = AbortSearch || engine::SharedStop.load(std::memory_order_relaxed);
    AbortSearch = false;
    engine::SharedStop.store(false, std::memory_order_relaxed);
    engine::Phase = engine::SplitPhase::Replay;
    engine::ReplayCursor = 0;
    result = SearchRootOnce(white, depth, rootScore, best);
    engine::Phase = engine::SplitPhase::Off;
    AbortSearch = stopped;
  }
  engine::SplitDepth = engine::NoSplit;
  RunningScore = rootScore;
  return result;
}

}  // namespace

void SetSearchThreads(int16_t threads) {
  threads = std::clamp<int16_t>(threads, 1, MaxSearchThreads);
  if (threads == Helpers.Helpers + 1) return;
  StopHelpers();
  for (int16_t k = 0; k + 1 < threads; ++k)
    Helpers.Threads[k] = std::thread(HelperLoop, Helpers.Generation);
  Helpers.Helpers = static_cast<int16_t>(threads - 1);
}

int16_t SearchThreads() {
  return static_cast<int16_t>(Helpers.Helpers + 1);
}

int16_t SearchRootNode(bool White, int16_t Depth, Move& Best) {
  if (Helpers.Helpers == 0 || Depth >= DeepestUnsharedRoot || ListBuilding)
    return SearchNode(White, Depth, Best);
  return SearchShared(White, Depth, Best);
}

int16_t MostSearchThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int16_t>(std::clamp<unsigned>(cores, 1, MaxSearchThreads));
}

bool OnHelperThread() {
  return Helper;
}

int64_t HelperTrials() {
  return HelperTrialCount.load(std::memory_order_relaxed);
}

void ClearHelperTrials() {
  HelperTrialCount.store(0, std::memory_order_relaxed);
}
