#pragma once

#include <cstdint>

#include "engine/line.h"
#include "model/game_state.h"

// How a search is shared among threads. The nodes nearest the root (the skeleton) are searched
// twice by the thread that started the search: once to collect, in the order the search meets
// them, the nodes at SplitDepth (the tasks), which any thread may then search; once more to
// replay the search with the tasks' results, so that the scores are combined by the node's own
// rules in the order it would have met them.
namespace engine {

constexpr int16_t MaxSplitPlies = 4;
constexpr int32_t MaxSplitTasks = 32768;
constexpr int16_t NoSplit = -100;

enum class SplitPhase : uint8_t { Off, Collect, Replay };

struct SplitTask {
  Move Path[MaxSplitPlies];  // the moves from the root to the task's node
  int16_t Score = 0;         // RunningScore at the task's node
  int16_t RootIndex = 0;     // the RootMoves index of the task's root move
  int16_t Result = 0;
  bool Complete = false;  // searched to its end, not cut off by an interruption
};

// Nodes above SplitDepth are the skeleton; the nodes at SplitDepth are tasks.
inline int16_t SplitDepth = NoSplit;
inline SplitPhase Phase = SplitPhase::Off;
inline Move SplitPath[MaxSplitPlies];  // the skeleton's moves from the root to the current node
// The tables of the tasks, MaxSplitTasks entries each, are the shared search's
// (engine/parallel_search.cpp): only the programs that search on threads carry them, and
// setting the thread count points these at them.
inline SplitTask* SplitTasks = nullptr;
// The line below each task's node, where lines are collected.
inline MoveLine* SplitTaskLines = nullptr;
inline int32_t SplitTaskCount = 0;
inline bool SplitOverflow = false;  // more tasks than the table holds
inline int32_t ReplayCursor = 0;
// A root move whose score rests on a task cut off by an interruption keeps its stored score;
// so does every root move while the tasks are collected.
inline bool RootTrialTainted = false;

// As a new run has it, but for the tables of tasks and their lines, which every shared search
// fills before it reads them.
inline void ResetSplitState() {
  SplitDepth = NoSplit;
  Phase = SplitPhase::Off;
  SplitTaskCount = 0;
  SplitOverflow = false;
  ReplayCursor = 0;
  RootTrialTainted = false;
}

}  // namespace engine
