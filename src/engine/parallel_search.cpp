#include "engine/parallel_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/node.h"
#include "engine/root_search.h"
#include "engine/search.h"
#include "engine/search_thread.h"
#include "engine/split.h"

namespace {

using engine::SplitTask;

// Searches of fewer plies are over before sharing them would pay.
constexpr int16_t DeepestUnsharedRoot = 48;
// Enough tasks for each thread that the last ones to finish are small.
constexpr int32_t TasksPerThread = 32;
// How often the thread that started the search reads its clock while the others finish.
constexpr std::chrono::milliseconds ClockWhileWaiting{10};

struct Pool {
  std::mutex Lock;
  std::condition_variable WorkArrived;
  std::condition_variable WorkDone;
  uint64_t Generation = 0;  // counts the task phases handed out
  int16_t Busy = 0;         // helpers still working on the current phase
  bool Quit = false;
  int16_t Helpers = 0;
  std::thread Threads[MaxSearchThreads];
  SearchThread Records[MaxSearchThreads];  // the helpers'

  ~Pool();
};

Pool Helpers;

// The tasks of the shared search, in the order the search meets them.
SplitTask Tasks[engine::MaxSplitTasks];
MoveLine TaskLines[engine::MaxSplitTasks];

// What every thread takes from the thread that started the search, for the current phase.
bool TaskSideWhite = true;
std::atomic<int32_t> NextTask{0};

// The search of a task's node, in the variant of the thread that started the search but for the
// keyboard.
template <engine::Scoring S>
int16_t SearchTask(SearchThread& thread) {
  Move best;
  return TaskSideWhite ? engine::Search<true, S>(thread, engine::SplitDepth, best)
                       : engine::Search<false, S>(thread, engine::SplitDepth, best);
}

void RunTask(SearchThread& thread, int32_t k) {
  SplitTask& task = engine::SplitTasks[k];
  const int plies = engine::SplitDepth - RootDepth;
  PieceCode moved[engine::MaxSplitPlies];
  PieceCode captured[engine::MaxSplitPlies];
  for (int ply = 0; ply < plies; ++ply) {
    const Move& m = task.Path[ply];
    moved[ply] = thread.Board[m.FromFile][m.FromRank];
    captured[ply] = thread.Board[m.ToFile][m.ToRank];
    thread.Board[m.FromFile][m.FromRank] = Empty;
    thread.Board[m.ToFile][m.ToRank] = PlacedPiece(moved[ply], m.ToRank);
  }
  thread.RunningScore = task.Score;
  if (CollectLines) {
    task.Result = SearchTask<engine::Scoring::WithLine>(thread);
    engine::SplitTaskLines[k] = thread.Lines[engine::SplitDepth];
  } else {
    task.Result = SearchTask<engine::Scoring::WithoutKeys>(thread);
  }
  task.Complete = !thread.AbortSearch;
  if (thread.AbortSearch) SharedStop.store(true, std::memory_order_relaxed);
  for (int ply = plies - 1; ply >= 0; --ply) {
    const Move& m = task.Path[ply];
    thread.Board[m.ToFile][m.ToRank] = captured[ply];
    thread.Board[m.FromFile][m.FromRank] = moved[ply];
  }
}

// Takes the tasks in the order the search meets them until none is left or the search stops.
// A helper counts its trials in after every task; the thread that started the search names the
// root move of its task as the one being searched.
void RunTasks(SearchThread& thread) {
  while (!SharedStop.load(std::memory_order_relaxed)) {
    const int32_t k = NextTask.fetch_add(1, std::memory_order_relaxed);
    if (k >= engine::SplitTaskCount) return;
    if (!thread.Helper) CurrentRootIndex = engine::SplitTasks[k].RootIndex;
    const int64_t before = thread.Trials();
    RunTask(thread, k);
    if (thread.Helper)
      HelperTrialCount.fetch_add(thread.Trials() - before, std::memory_order_relaxed);
  }
}

// A helper started between two phases waits for the next one. It searches on a copy of the
// root board, with the clock of the thread that started the search. It claims its first trials
// as it starts, and gives back what it did not use of its last claim as it ends.
void HelperLoop(SearchThread& thread, uint64_t seen) {
  thread.Helper = true;
  for (;;) {
    {
      std::unique_lock<std::mutex> hold(Helpers.Lock);
      Helpers.WorkArrived.wait(hold, [&] { return Helpers.Quit || Helpers.Generation != seen; });
      if (Helpers.Quit) return;
      seen = Helpers.Generation;
    }
    thread.Reset();
    thread.ElapsedSeconds = SharedSeconds.load(std::memory_order_relaxed);
    if (ClaimTrials(TrialsPerRefresh)) RunTasks(thread);
    ReturnTrials(TrialsPerRefresh - thread.NodeCounter);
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

// Every thread searches the collected tasks; the calling thread returns when all are done. While
// it waits for the last ones, it keeps the clock going for them, which counts no trial.
void SearchTasks(bool white, int16_t depth) {
  TaskSideWhite = ((engine::SplitDepth - depth) % 2 == 0) == white;
  NextTask.store(0, std::memory_order_relaxed);
  SharedStop.store(false, std::memory_order_relaxed);
  PublishSeconds(MainThread.ElapsedSeconds);
  {
    std::lock_guard<std::mutex> hold(Helpers.Lock);
    Helpers.Busy = Helpers.Helpers;
    ++Helpers.Generation;
  }
  Helpers.WorkArrived.notify_all();
  RunTasks(MainThread);
  std::unique_lock<std::mutex> hold(Helpers.Lock);
  while (!Helpers.WorkDone.wait_for(hold, ClockWhileWaiting, [] { return Helpers.Busy == 0; })) {
    hold.unlock();
    UpdateClockHook(false);
    PublishSeconds(MainThread.ElapsedSeconds);
    hold.lock();
  }
}

int16_t SearchRootOnce(bool white, int16_t depth, int16_t rootScore, Move& best) {
  FoundRootIndex = 0;
  MainThread.RunningScore = rootScore;
  return SearchNode(white, depth, best);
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
    if (MainThread.AbortSearch) return false;
    if (engine::SplitOverflow) {
      CollectTasks(white, depth, rootScore, static_cast<int16_t>(split - 1));
      return !MainThread.AbortSearch;
    }
    if (engine::SplitTaskCount >= wanted) return true;
  }
  return true;
}

int16_t SearchShared(bool white, int16_t depth, Move& best) {
  const int16_t rootScore = MainThread.RunningScore;
  int16_t result = rootScore;
  const int64_t before = MainThread.Trials();
  if (CollectEnoughTasks(white, depth, rootScore)) {
    ReplayTrials = MainThread.Trials() - before;
    SearchTasks(white, depth);
    ReplayTrials = 0;
    // The calling thread may have waited long for the others: its clock is read again.
    UpdateClockHook(false);
    const bool stopped = MainThread.AbortSearch || SharedStop.load(std::memory_order_relaxed);
    MainThread.AbortSearch = false;
    SharedStop.store(false, std::memory_order_relaxed);
    engine::Phase = engine::SplitPhase::Replay;
    engine::ReplayCursor = 0;
    result = SearchRootOnce(white, depth, rootScore, best);
    engine::Phase = engine::SplitPhase::Off;
    MainThread.AbortSearch = stopped;
  }
  engine::SplitDepth = engine::NoSplit;
  MainThread.RunningScore = rootScore;
  return result;
}

}  // namespace

void SetSearchThreads(int16_t threads) {
  RootNodeHook = SearchRootNode;
  engine::SplitTasks = Tasks;
  engine::SplitTaskLines = TaskLines;
  threads = std::clamp<int16_t>(threads, 1, MaxSearchThreads);
  if (threads == Helpers.Helpers + 1) return;
  StopHelpers();
  for (int16_t k = 0; k + 1 < threads; ++k)
    Helpers.Threads[k] = std::thread(HelperLoop, std::ref(Helpers.Records[k]), Helpers.Generation);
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
