#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/line_completion.h"
#include "engine/parallel_search.h"
#include "engine/search.h"
#include "engine/search_thread.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "position.h"

// Every allocation of this test program is counted, so that a search can be shown to make none.
namespace {
std::atomic<long> Allocations{0};
}

void* operator new(std::size_t size) {
  ++Allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace {

TEST(Allocation, SearchesAllocateNothing) {
  scripted::Use();
  position::ResetSearchState();
  scripted::PushKeys("ab");
  UpdateClockHook = [](bool) { ++MainThread.ElapsedSeconds; };
  TimeLimit = 40;
  const long before = Allocations;

  position::ListMoves(true);
  RootDepth = 47;
  Move best;
  SearchNode(true, 47, best);
  const bool interrupted = MainThread.AbortSearch;

  const long after = Allocations;
  UpdateClockHook = NoClockRefresh;
  EXPECT_EQ(after - before, 0);
  EXPECT_TRUE(interrupted);
  EXPECT_EQ(scripted::KeysLeft(), 0);
}

// The threads are started before; a search shared among them allocates nothing either.
TEST(Allocation, SharedSearchesAllocateNothing) {
  scripted::Use();
  position::ResetSearchState();
  SetSearchThreads(4);
  position::ListMoves(true);
  const long before = Allocations;

  RootDepth = 46;
  Move best;
  SearchRootNode(true, 46, best);

  const long after = Allocations;
  SetSearchThreads(1);
  EXPECT_EQ(after - before, 0);
  EXPECT_FALSE(MainThread.AbortSearch);
}

// The lines a front end tells are made whole between the iterations: by no allocation either,
// for a mate and for a centipawn line.
TEST(Allocation, CompletingALineAllocatesNothing) {
  position::ResetSearchState();
  const bool white = position::SetFen("8/1B6/8/8/k7/4Q3/1K6/8 w");
  const long before = Allocations;

  MoveLine mate;
  CompleteLine(Board, white, mate, 7, 3);
  MoveLine line;
  CompleteLine(Board, white, line, 6, 0);

  const long after = Allocations;
  EXPECT_EQ(after - before, 0);
  EXPECT_EQ(mate.Count, 5);
  EXPECT_EQ(line.Count, 6);
}

}  // namespace
