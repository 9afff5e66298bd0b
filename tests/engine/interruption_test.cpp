#include <gtest/gtest.h>

#include <string_view>

#include "engine/search.h"
#include "engine/search_thread.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "position.h"

namespace {

using namespace std::literals;

constexpr int16_t kUnsearched = 1234;

class InterruptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scripted::Use();
    position::ResetSearchState();
    position::ListMoves(true);
    ASSERT_EQ(RootMoveCount, 20);
  }
  void TearDown() override { UpdateClockHook = NoClockRefresh; }

  // A three-ply search from the listed root moves, each marked as not searched yet.
  int16_t SearchRoot() {
    for (int k = 1; k <= RootMoveCount; ++k) RootScores[k] = kUnsearched;
    RootDepth = 48;
    MainThread.AbortSearch = false;
    Move best;
    return SearchNode(true, 48, best);
  }

  int SearchedRootMoves() const {
    int searched = 0;
    for (int k = 1; k <= RootMoveCount; ++k) searched += RootScores[k] != kUnsearched;
    return searched;
  }
};

TEST_F(InterruptionTest, TimeLimitReachedAbortsOneSecondLessDoesNot) {
  struct Case {
    int32_t elapsed;
    int32_t limit;
    bool aborts;
  };
  for (const Case c : {Case{5, 5, true}, Case{4, 5, false}, Case{0, 0, true}, Case{-1, 0, false},
                       Case{70000, 69999, true}}) {
    MainThread.ElapsedSeconds = c.elapsed;
    TimeLimit = c.limit;
    SearchRoot();
    EXPECT_EQ(MainThread.AbortSearch, c.aborts) << c.elapsed << " of " << c.limit;
    EXPECT_EQ(SearchedRootMoves(), c.aborts ? 0 : 20) << c.elapsed << " of " << c.limit;
  }
}

TEST_F(InterruptionTest, ListingIgnoresEscAndTheTimeLimit) {
  scripted::PushKey(27);
  MainThread.ElapsedSeconds = 100;
  TimeLimit = 10;
  position::ListMoves(true);
  EXPECT_EQ(RootMoveCount, 20);
  EXPECT_FALSE(MainThread.AbortSearch);
  EXPECT_EQ(scripted::KeysLeft(), 1);
}

// Esc comes due while the root moves are searched: the moves finished before it keep their new
// scores, the rest keep their old ones.
TEST_F(InterruptionTest, EscDuringATimedSearchKeepsTheScoresOfUnfinishedRootMoves) {
  SearchRoot();
  ASSERT_FALSE(MainThread.AbortSearch);
  int16_t complete[MaxRootMoves + 1];
  for (int k = 1; k <= RootMoveCount; ++k) complete[k] = RootScores[k];

  UpdateClockHook = [](bool) { scripted::AdvanceTime(1000); };
  scripted::PushKeyAt(scripted::Now() + 10 * 1000, 27);
  SearchRoot();
  EXPECT_TRUE(MainThread.AbortSearch);
  EXPECT_EQ(scripted::KeysLeft(), 0);
  const int finished = SearchedRootMoves();
  EXPECT_GT(finished, 0);
  EXPECT_LT(finished, 20);
  for (int k = 1; k <= RootMoveCount; ++k)
    EXPECT_EQ(RootScores[k], k <= finished ? complete[k] : kUnsearched) << k;
}

// Every trial reads one waiting key, also after an Esc has interrupted the search; an arrow key's
// two bytes go over two trials, and only Esc interrupts.
TEST_F(InterruptionTest, EachTrialReadsOneKeyAndOnlyEscAborts) {
  struct Case {
    std::string_view keys;
    bool aborts;
  };
  for (const Case c : {Case{"abcd"sv, false}, Case{"\0Kq"sv, false}, Case{"ab\x1b"sv, true}}) {
    scripted::Use();
    position::Place("Ke1 Pa2 ke8 pa7");
    scripted::PushKeys(c.keys);
    const int pushed = 200;  // more than the search tries
    for (int i = static_cast<int>(c.keys.size()); i < pushed; ++i) scripted::PushKey('x');
    MainThread.NodeCounter = 0;
    MainThread.AbortSearch = false;
    RootDepth = -5;
    Move best;
    SearchNode(true, 49, best);
    EXPECT_EQ(MainThread.AbortSearch, c.aborts) << c.keys;
    EXPECT_EQ(scripted::KeysLeft(), pushed - MainThread.NodeCounter) << c.keys;
  }
}

TEST_F(InterruptionTest, ReplyCountCountsTheListingsLastPly) {
  ReplyCount = 0;
  position::ListMoves(true);
  EXPECT_EQ(ReplyCount, 400);
  SearchRoot();
  EXPECT_EQ(ReplyCount, 400);
}

}  // namespace
