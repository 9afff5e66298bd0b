#include "engine/parallel_search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/root_search.h"
#include "engine/search.h"
#include "engine/search_thread.h"
#include "engine/split.h"
#include "model/clocks.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "position.h"

// The root search on several threads against the same search on one, with the clock frozen:
// the root table after every iteration, the move chosen and its score must be the same.
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

struct Iteration {
  int16_t Plies;
  std::string Choice;
  int16_t Score;
  std::vector<int16_t> RootTable;

  bool operator==(const Iteration&) const = default;
};

struct Outcome {
  std::vector<Iteration> Iterations;
  std::string Move;
  int16_t Score = 0;
  int64_t Trials = 0;
};

std::vector<Iteration>* Recorded = nullptr;
int16_t StopAtPlies = 0;

bool RecordIteration(int16_t plies, const Move& choice, int16_t score) {
  Recorded->push_back({plies, std::string(MoveToText(choice).view()), score,
                       std::vector<int16_t>(RootScores + 1, RootScores + 1 + RootMoveCount)});
  return plies >= StopAtPlies;
}

std::ostream& operator<<(std::ostream& out, const Iteration& iteration) {
  out << iteration.Plies << " plies: " << iteration.Choice << " " << iteration.Score << " [";
  for (const int16_t score : iteration.RootTable) out << " " << score;
  return out << " ]";
}

struct Case {
  const char* Name;
  const char* Fen;
  int16_t Plies;
  int16_t SanitizedPlies;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.Name;
}

constexpr const char* kInitial = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1";

// The computer's search at level 1 (the reset's) from the position, as the first search after
// the book. The clock stands still: no time limit is reached.
Outcome Search(const char* fen, int16_t plies, int16_t threads,
               ClockRefresh clock = NoClockRefresh) {
  SetSearchThreads(threads);
  position::ResetSearchState();
  UpdateClockHook = clock;
  IterationHook = RecordIteration;
  const bool white = position::SetFen(fen);
  WhiteToMove = white;
  PlayerIsWhite = !white;
  SetupGame = fen != std::string_view(kInitial);
  scripted::SeedRandom(20261223);
  Outcome outcome;
  Recorded = &outcome.Iterations;
  StopAtPlies = plies;
  Move best;
  outcome.Score = RootSearch(white, best);
  outcome.Move = std::string(MoveToText(best).view());
  outcome.Trials = SearchTrials();
  Recorded = nullptr;
  return outcome;
}

class ParallelSearchTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { scripted::Use(); }
  void TearDown() override {
    IterationHook = NoIterationReport;
    SetSearchThreads(1);
  }
};

// Trials may be more on several threads: the work a decided node would have skipped.
TEST_P(ParallelSearchTest, EveryThreadCountFindsWhatOneThreadFinds) {
  const Case& c = GetParam();
  const int16_t plies = kSanitized ? c.SanitizedPlies : c.Plies;
  const Outcome one = Search(c.Fen, plies, 1);
  ASSERT_FALSE(one.Iterations.empty());
  ASSERT_EQ(one.Iterations.back().Plies, plies);
  for (const int16_t threads : {2, 4, 8, 15}) {
    const Outcome many = Search(c.Fen, plies, threads);
    EXPECT_EQ(many.Iterations, one.Iterations) << threads << " threads";
    EXPECT_EQ(many.Move, one.Move) << threads << " threads";
    EXPECT_EQ(many.Score, one.Score) << threads << " threads";
    EXPECT_GE(many.Trials, one.Trials) << threads << " threads";
  }
}

const Case kCases[] = {
    {"InitialPosition", kInitial, 7, 5},
    {"Middlegame1", "r4rk1/pp2bppp/2n1pn2/3p4/3P4/2NBPN2/PP3PPP/R4RK1 w - - 0 1", 6, 4},
    {"Middlegame2", "2r2rk1/1p2bppp/p1n1p3/3p4/3P1B2/P1N1P3/1P3PPP/2R2RK1 b - - 0 1", 5, 4},
    {"Middlegame3", "r4rk1/1b2bppp/p2ppn2/1p6/3NP3/1BN5/PPP2PPP/3R1RK1 w - - 0 1", 5, 4},
    {"WhiteMatesInTwo", "7k/8/8/8/8/8/8/RR4K1 w - - 0 1", 5, 5},
    {"BlackMatesInTwo", "rr4k1/8/8/8/8/8/8/7K b - - 0 1", 5, 5},
    {"EveryMoveLoses", "8/8/8/8/8/6q1/P4k2/7K w - - 0 1", 4, 4},
    {"NoWhiteKing", "r3k2r/ppp2ppp/2n5/3q4/8/2N5/PPP2PPP/R1BQ1B1R w - - 0 1", 5, 4},
};

INSTANTIATE_TEST_SUITE_P(Positions, ParallelSearchTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.Name);
                         });

// So many moves that for every thread the collection needs a split at which the tasks overflow
// the table: the search falls back to the split above and still finds what one thread finds.
bool OverflowSeen = false;

void NoteOverflow(bool) {
  OverflowSeen = OverflowSeen || engine::SplitOverflow;
}

TEST_F(ParallelSearchTest, TaskTableOverflowFallsBackToTheSplitAbove) {
  constexpr const char* kWide = "r2qk2r/8/2b2n2/3q4/3Q4/2B2N2/8/R2QK2R w - - 0 1";
  const Outcome one = Search(kWide, 5, 1);
  OverflowSeen = false;
  const Outcome many = Search(kWide, 5, MaxSearchThreads, NoteOverflow);
  EXPECT_TRUE(OverflowSeen);
  ASSERT_EQ(one.Iterations.back().Plies, 5);
  EXPECT_EQ(many.Iterations, one.Iterations);
  EXPECT_EQ(many.Move, one.Move);
  EXPECT_EQ(many.Score, one.Score);
  EXPECT_GE(many.Trials, one.Trials);
}

// A search interrupted while its tasks run: every root move keeps its stored score or gets the
// one the whole search gives it; none is left with a score of a search cut off. Only the thread
// that started the search refreshes the clock: at its first refresh in its first task it waits
// until the helpers have made half the whole search's trials, then the time is up. Its own task
// and those the helpers are on are cut, those before are done.
int64_t TrialsBeforeTheLimit = 0;
bool LimitSet = false;

void LimitHalfWay(bool) {
  const bool tasksRun =
      engine::SplitDepth != engine::NoSplit && engine::Phase == engine::SplitPhase::Off;
  if (LimitSet || !tasksRun) return;
  LimitSet = true;
  // Bounded only so that a fault fails the test instead of hanging it.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (HelperTrials() < TrialsBeforeTheLimit && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::yield();
  MainThread.ElapsedSeconds = TimeLimit;
}

TEST(ParallelInterruptionTest, RootMovesKeepTheirScoreOrGetTheWholeSearchs) {
  scripted::Use();
  constexpr int16_t kUnsearched = 1234;
  constexpr int16_t kDepth = 46;  // five plies: the main thread refreshes its clock in every task
  const auto searchRoot = [](int16_t threads, ClockRefresh clock) {
    SetSearchThreads(threads);
    position::ResetSearchState();
    UpdateClockHook = clock;
    position::ListMoves(true);
    ClearHelperTrials();
    for (int16_t k = 1; k <= RootMoveCount; ++k) RootScores[k] = kUnsearched;
    RootDepth = kDepth;
    MainThread.RunningScore = 0;
    FoundRootIndex = 0;
    Move best;
    SearchRootNode(true, kDepth, best);
    return std::vector<int16_t>(RootScores + 1, RootScores + 1 + RootMoveCount);
  };
  const std::vector<int16_t> whole = searchRoot(1, NoClockRefresh);
  ASSERT_FALSE(MainThread.AbortSearch);

  TrialsBeforeTheLimit = SearchTrials() / 2;
  LimitSet = false;
  const std::vector<int16_t> cut = searchRoot(8, LimitHalfWay);
  EXPECT_GE(HelperTrials(), TrialsBeforeTheLimit);
  UpdateClockHook = NoClockRefresh;
  SetSearchThreads(1);
  EXPECT_TRUE(MainThread.AbortSearch);
  ASSERT_EQ(cut.size(), whole.size());
  int kept = 0, searched = 0;
  for (size_t k = 0; k < cut.size(); ++k) {
    EXPECT_TRUE(cut[k] == kUnsearched || cut[k] == whole[k]) << "root move " << k + 1;
    kept += cut[k] == kUnsearched;
    searched += cut[k] == whole[k];
  }
  EXPECT_GT(kept, 0);
  EXPECT_GT(searched, 0);
}

}  // namespace
