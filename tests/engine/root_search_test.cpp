#include "engine/root_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/screen_fixture.h"
#include "../test_position.h"
#include "engine/search.h"
#include "engine/search_thread.h"
#include "game/computer_turn.h"
#include "model/clocks.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "platform/graphics/screen_text.h"

namespace {

struct Iteration {
  int16_t Plies;
  std::string Move;
  int16_t Score;
  int32_t Elapsed;
  std::string Progress;  // the progress line as the iteration left it
  int ShownPixels;       // of the progress line's colour in its place
};

std::vector<Iteration> Iterations;
int16_t StopAtPlies = 0;  // 0: let the driver's own rules stop it
int64_t MillisecondsPerRefresh = 0;
int64_t SearchStartMilliseconds = 0;

int ProgressPixels() {
  int count = 0;
  for (int y = 464; y < ScreenHeight; ++y)
    for (int x = 240; x < ScreenWidth; ++x) count += GetPixel(x, y) == 9;
  return count;
}

bool RecordIteration(int16_t plies, const Move& choice, int16_t score) {
  Iterations.push_back({plies, std::string(MoveToText(choice).view()), score,
                        MainThread.ElapsedSeconds, std::string(ThinkingText.view()),
                        ProgressPixels()});
  return StopAtPlies > 0 && plies >= StopAtPlies;
}

// Virtual time that runs a fixed step per clock refresh, 200 trials apart.
void VirtualClock(bool) {
  scripted::AdvanceTime(MillisecondsPerRefresh);
  MainThread.ElapsedSeconds =
      static_cast<int32_t>((scripted::Now() - SearchStartMilliseconds) / 1000);
}

class RootSearchTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ResetSearchState();
    SetupGame = true;
    ThinkingText.Clear();
    Iterations.clear();
    StopAtPlies = 0;
    MillisecondsPerRefresh = 0;
    UpdateClockHook = VirtualClock;
    IterationHook = RecordIteration;
    ProgressHook = DrawProgressLine;
  }

  void TearDown() override { ResetSearchState(); }

  int16_t Search(bool side, Move& best) {
    SearchStartMilliseconds = scripted::Now();
    return RootSearch(side, best);
  }

  static bool Listed(const Move& move) {
    for (int16_t k = 1; k <= RootMoveCount; ++k)
      if (RootMoves[k] == move) return true;
    return false;
  }

  static std::vector<int16_t> ReportedPlies() {
    std::vector<int16_t> plies;
    for (const Iteration& iteration : Iterations) plies.push_back(iteration.Plies);
    return plies;
  }
};

// The mate scale both front ends read: the score in hundreds, halves to even, from 300 for a
// move that mates down to 276 for a mate in 25; -299 for mated in 1 down to -276 in 24; a king
// taken before the last ply (31500), a stalemate mark (27000) and the rest are no mate.
TEST(MateMoves, TheMateScaleInMoves) {
  struct Case {
    int32_t score;
    int16_t moves;
  };
  const Case cases[] = {
      {30000, 1},    {29954, 1},    {29950, 1},   {29949, 2},   {29900, 2},
      {29854, 2},    {29850, 3},    {29700, 4},   {29650, 5},   {27600, 25},
      {27550, 25},   {27549, 0},    {27000, 0},   {31500, 0},   {32000, 0},
      {35, 0},       {0, 0},        {-29900, -1}, {-29854, -1}, {-29800, -2},
      {-27600, -24}, {-27550, -24}, {-27549, 0},  {-30000, 0},  {-31500, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MateMoves(c.score), c.moves) << c.score;
}

TEST_F(RootSearchTest, TimeLimitOfEveryLevel) {
  struct Case {
    int16_t level;
    int16_t credit;
    int16_t minutes;
    int16_t seconds;
    int32_t limit;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 5},          {1, 0, 0, 0, 10},      {2, 0, 0, 0, 30},  {3, 0, 0, 0, 60},
      {4, 0, 0, 0, 120},        {5, 0, 0, 0, 180},     {1, 7, 0, 0, 17},  {1, -4, 0, 0, 6},
      {5, 32700, 0, 0, -32656}, {6, 0, 0, 0, 1800000}, {7, 0, 0, 40, 8},  {7, 0, 1, 59, 11},
      {7, 0, 2, 0, 7},          {7, 0, 4, 59, 1},      {7, 0, 5, 0, 8},   {7, 0, 12, 0, 8},
      {8, 0, 0, 59, 14},        {8, 0, 1, 0, 18},      {8, 0, 4, 59, 18}, {8, 0, 5, 0, 12},
      {8, 0, 9, 59, 1},         {8, 0, 10, 0, 15},     {9, 0, 0, 0, 23},  {9, 0, 1, 0, 28},
      {9, 0, 2, 30, 26},        {9, 0, 3, 0, 58},      {9, 0, 29, 59, 1}, {9, 0, 30, 0, 25},
      {9, 0, 45, 10, 25},       {7, 50, 2, 0, 7},
  };
  for (const Case& c : cases) {
    Level = c.level;
    TimeCredit = c.credit;
    ComputerMinutes = c.minutes;
    ComputerSeconds = c.seconds;
    EXPECT_EQ(LevelTimeLimit(), c.limit)
        << "level " << c.level << " credit " << c.credit << " at " << c.minutes << ":" << c.seconds;
  }
}

TEST_F(RootSearchTest, SearchRunsWithTheLevelsLimitAndKeepsTheTimeLeftOver) {
  position::Place("Ke1 Qd1 ke8 pd7");
  Level = 2;
  TimeCredit = 4;
  StopAtPlies = 3;
  MillisecondsPerRefresh = 1;
  Move best;
  Search(true, best);
  EXPECT_EQ(TimeLimit, 34);
  EXPECT_EQ(TimeCredit, 34 - MainThread.ElapsedSeconds);

  Level = 8;
  TimeCredit = 4;
  Search(true, best);
  EXPECT_EQ(TimeLimit, 14);
  EXPECT_EQ(TimeCredit, 4) << "levels 6 to 9 carry no credit";
}

TEST_F(RootSearchTest, TradeBonusFollowsTheMaterialWithinThirty) {
  struct Case {
    int16_t balance;
    int16_t bonus;
  };
  for (const Case c : {Case{1600, 30}, Case{-75, -1}, Case{1499, 29}, Case{-1600, -30}, Case{49, 0},
                       Case{-49, 0}, Case{-1550, -30}})
    EXPECT_EQ(LimitedTradeBonus(c.balance), c.bonus) << c.balance;

  // A queen, a rook and two pawns up: 1600.
  position::Place("Kg1 Qd1 Ra1 Pa2 Pb2 kg8");
  StopAtPlies = 2;
  Move best;
  Search(true, best);
  EXPECT_EQ(MaterialBalance, 1600);
  EXPECT_EQ(TradeBonus, 30);
  EXPECT_EQ(WhiteKingFile, 7);
  EXPECT_EQ(BlackKingRank, 8);
}

TEST_F(RootSearchTest, PruningNeedsAWideTreeAndMoreThanThreeLiveMoves) {
  struct Case {
    int16_t level;
    int16_t d;
    int32_t replies;
    int16_t rootMoves;
    int16_t live;
    bool prunes;
  };
  const Case cases[] = {
      {1, 4, 126, 12, 4, true},  {1, 3, 126, 12, 4, false}, {1, 4, 125, 12, 4, false},
      {1, 4, 126, 11, 4, false}, {1, 4, 126, 12, 3, false}, {9, 10, 500, 40, 30, true},
      {6, 4, 186, 14, 4, false}, {6, 5, 186, 14, 4, true},  {6, 5, 185, 14, 4, false},
      {6, 5, 186, 13, 4, false}, {6, 5, 186, 14, 3, false}, {6, 5, 150, 12, 10, false},
  };
  for (const Case& c : cases) {
    Level = c.level;
    ReplyCount = c.replies;
    RootMoveCount = c.rootMoves;
    LiveRootMoves = c.live;
    EXPECT_EQ(PrunesIteration(c.d), c.prunes)
        << "level " << c.level << " d " << c.d << " replies " << c.replies << " root moves "
        << c.rootMoves << " live " << c.live;
  }
}

TEST_F(RootSearchTest, PruningDropsTheWorstLiveMovesEarlierFirstOnEqualScores) {
  // Twenty live moves among two lost ones (3 and 22); 16 ties with 15 at the cut.
  const int16_t scores[23] = {0, 5, 3,  0,  3,  9,  1,  3,  7,  8,  2, 6,
                              4, 3, 10, 11, 11, 13, 14, 15, 16, 17, 0};
  for (const bool white : {true, false}) {
    const int16_t sign = white ? 1 : -1;
    RootMoveCount = 22;
    for (int16_t k = 1; k <= 21; ++k) RootScores[k] = static_cast<int16_t>(sign * scores[k]);
    RootScores[3] = static_cast<int16_t>(sign * -25000);
    RootScores[22] = static_cast<int16_t>(sign * -26000);
    LiveRootMoves = 20;
    DropWeakRootMoves(white);
    EXPECT_EQ(DroppedRootMoves, 14);
    std::string dropped;
    for (int16_t k = 1; k <= 22; ++k)
      if (RootScores[k] == sign * -26000) dropped += std::to_string(k) + " ";
    EXPECT_EQ(dropped, "1 2 4 5 6 7 8 9 10 11 12 13 14 15 22 ") << (white ? "White" : "Black");
    EXPECT_EQ(RootScores[3], sign * -25000);
    EXPECT_EQ(RootScores[16], sign * 11);
    EXPECT_EQ(RootScores[21], sign * 17);
  }
}

TEST_F(RootSearchTest, ScoresAtTheDecidedBoundAreNeitherLiveNorDropped) {
  const int16_t scores[7] = {0, -24000, -23999, -24001, 24000, 30000, 0};
  for (const bool white : {true, false}) {
    const int16_t sign = white ? 1 : -1;
    RootMoveCount = 6;
    for (int16_t k = 1; k <= 6; ++k) RootScores[k] = static_cast<int16_t>(sign * scores[k]);
    EXPECT_EQ(CountLiveRootMoves(white), 4) << (white ? "White" : "Black");
    LiveRootMoves = 4;
    DropWeakRootMoves(white);
    EXPECT_EQ(DroppedRootMoves, 2);
    const int16_t expected[7] = {0, -24000, -26000, -24001, 24000, 30000, -26000};
    for (int16_t k = 1; k <= 6; ++k)
      EXPECT_EQ(RootScores[k], sign * expected[k]) << (white ? "White " : "Black ") << k;
  }
}

// The first draw seeds NodeCounter; then one draw per root move from the second on, added to its
// score as Random(11) - 5 and kept in the table.
TEST_F(RootSearchTest, NoiseGoesToEveryRootMoveButTheFirstAndStaysInTheTable) {
  StopAtPlies = 3;
  int16_t quiet[21] = {};
  for (const bool noisy : {false, true}) {
    LayOutInitialPosition();
    if (noisy)
      scripted::SetRandomValues({7, 0, 10, 1, 9, 2, 8, 3, 7, 4, 6, 5, 0, 10, 3, 3, 10, 0, 1, 9});
    else
      scripted::SetRandomValues({7, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    Move best;
    Search(true, best);
    ASSERT_EQ(RootMoveCount, 20);
    EXPECT_EQ(StartingNodeCounter, 7);
    if (!noisy) {
      for (int16_t k = 1; k <= 20; ++k) quiet[k] = RootScores[k];
      continue;
    }
    const int noise[21] = {0, 0, 0, 10, 1, 9, 2, 8, 3, 7, 4, 6, 5, 0, 10, 3, 3, 10, 0, 1, 9};
    for (int16_t k = 2; k <= 20; ++k) EXPECT_EQ(RootScores[k], quiet[k] + noise[k] - 5) << k;
    EXPECT_EQ(RootScores[1], quiet[1]);
    EXPECT_EQ(Iterations.back().Score, RootScores[BestRootIndex]);
    for (int16_t k = 1; k <= 20; ++k) EXPECT_LE(RootScores[k], RootScores[BestRootIndex]) << k;
  }
}

TEST_F(RootSearchTest, ProgressLineNeedsASecondToSpare) {
  // Level 7 at 4 min 53 s gives one second, at 4 min 32 s two.
  struct Case {
    int16_t seconds;
    int32_t limit;
    bool shown;
  };
  for (const Case c : {Case{53, 1, false}, Case{32, 2, true}}) {
    position::Place("Ke1 Qd1 Pa2 ke8 pa7");
    Level = 7;
    ComputerMinutes = 4;
    ComputerSeconds = c.seconds;
    ShowScore = true;
    StopAtPlies = 3;
    ThinkingText.Clear();
    Iterations.clear();
    Move best;
    Search(true, best);
    EXPECT_EQ(TimeLimit, c.limit);
    ASSERT_EQ(ReportedPlies(), (std::vector<int16_t>{2, 3})) << c.seconds;
    EXPECT_EQ(Iterations[0].ShownPixels > 0, c.shown) << c.seconds;
    EXPECT_EQ(Iterations[1].ShownPixels > 0, c.shown) << c.seconds;
    EXPECT_EQ(ThinkingText.empty(), !c.shown) << c.seconds;
  }
}

TEST_F(RootSearchTest, WhenEveryMoveIsLostThePreviousChoiceIsPlayed) {
  // Both h4h5 and Ka2 are met by Ra8 mate, which four plies see and three do not. The four-ply
  // noise decides which lost move the iteration prefers; neither replaces the three-ply choice.
  for (const double fourPlyNoise : {0.0, 10.0}) {
    position::Place("Ka1 Ph4 kc2 rh8");
    scripted::SetRandomValues({0, 5, fourPlyNoise});
    Iterations.clear();
    Move best;
    const int16_t score = Search(true, best);
    ASSERT_EQ(ReportedPlies(), (std::vector<int16_t>{2, 3, 4})) << fourPlyNoise;
    EXPECT_EQ(RootScores[1], -29900);
    EXPECT_EQ(RootScores[2], -29900 + fourPlyNoise - 5);
    EXPECT_EQ(MoveToText(best).view(), Iterations[1].Move) << fourPlyNoise;
    EXPECT_EQ(Iterations[2].Move, Iterations[1].Move) << fourPlyNoise;
    EXPECT_EQ(score, RootScores[BestRootIndex]);
    EXPECT_LT(score, -24000);
  }
}

TEST_F(RootSearchTest, LevelSixDeepensUntilTheLimitCutsTheSearchOff) {
  // The same ten seconds as level 1, from a source of its own: no three-fifths rule at level 6,
  // and no credit kept.
  TimeLimitHook = [] { return int32_t{10}; };
  for (const int64_t step : {1, 2, 3, 4, 6}) {
    LayOutInitialPosition();
    Iterations.clear();
    Level = 6;
    TimeCredit = 7;
    MillisecondsPerRefresh = step;
    Move best;
    Search(true, best);
    EXPECT_TRUE(MainThread.AbortSearch) << step;
    EXPECT_EQ(MainThread.ElapsedSeconds, 10) << step;
    EXPECT_EQ(TimeCredit, 7) << step;
    EXPECT_TRUE(Listed(best)) << step;
  }
}

TEST_F(RootSearchTest, SingleLegalMoveIsPlayedWithoutDeeperSearchOrProgressLine) {
  // The king in check from a1 can only step to h2.
  position::Place("Kh1 ra1 rg8 kc8");
  ShowScore = true;
  const Snapshot before = Take();
  Move best;
  const int16_t score = Search(true, best);
  EXPECT_EQ(MoveToText(best).view(), "h1h2");
  EXPECT_EQ(RootMoveCount, 1);
  EXPECT_EQ(score, RootScores[1]);
  EXPECT_EQ(RootDepth, -5) << "no search beyond the list";
  EXPECT_EQ(ReportedPlies(), std::vector<int16_t>{2});
  EXPECT_TRUE(ThinkingText.empty());
  EXPECT_TRUE(Take() == before);
}

TEST_F(RootSearchTest, OnlyTheListWhenOneSecondIsLeftLateInTheMinute) {
  // Level 7 at 4 min 59 s and at 4 min 53 s gives one second; only past 53 s is the list all.
  struct Case {
    int16_t seconds;
    int16_t rootDepth;
  };
  for (const Case c : {Case{59, -5}, Case{54, -5}, Case{53, 48}}) {
    position::Place("Ke1 Qd1 Pa2 ke8 pa7");
    Level = 7;
    ComputerMinutes = 4;
    ComputerSeconds = c.seconds;
    Move best;
    Search(true, best);
    EXPECT_EQ(TimeLimit, 1);
    EXPECT_EQ(RootDepth, c.rootDepth) << c.seconds << " seconds";
    EXPECT_TRUE(Listed(best));
  }
}

TEST_F(RootSearchTest, NoIterationStartsAfterThreeFifthsAndTheRunningOneEndsAtTheLimit) {
  // Level 1 without credit: ten seconds, no new iteration from six on. Clocks of several speeds
  // make iterations end before and after six seconds.
  bool sawCutOff = false;
  bool sawEarlyStop = false;
  for (const int64_t step : {1, 2, 3, 4, 6}) {
    LayOutInitialPosition();
    Iterations.clear();
    MillisecondsPerRefresh = step;
    TimeCredit = 0;
    Move best;
    Search(true, best);
    ASSERT_FALSE(Iterations.empty());
    EXPECT_LE(MainThread.ElapsedSeconds, 10) << step;
    for (size_t i = 0; i + 1 < Iterations.size(); ++i)
      EXPECT_LT(Iterations[i].Elapsed, 6) << "an iteration began after six seconds at " << step;
    if (MainThread.AbortSearch) {
      sawCutOff = true;
      EXPECT_EQ(MainThread.ElapsedSeconds, 10) << step;
      EXPECT_LT(Iterations.back().Elapsed, 6) << step;
    } else {
      sawEarlyStop = true;
      EXPECT_GE(Iterations.back().Elapsed, 6) << step;
    }
    EXPECT_EQ(TimeCredit, 10 - MainThread.ElapsedSeconds) << step;
    EXPECT_TRUE(Listed(best));
  }
  EXPECT_TRUE(sawCutOff);
  EXPECT_TRUE(sawEarlyStop);
}

TEST_F(RootSearchTest, EscDuringATimedSearchStillPlaysAListedMove) {
  LayOutInitialPosition();
  MillisecondsPerRefresh = 1;
  scripted::PushKeyAt(scripted::Now() + 2500, 27);
  Move best;
  Search(true, best);
  EXPECT_TRUE(MainThread.AbortSearch);
  EXPECT_EQ(scripted::KeysLeft(), 0);
  EXPECT_LT(MainThread.ElapsedSeconds, TimeLimit) << "Esc, not the time, ended it";
  EXPECT_EQ(RootMoveCount, 20);
  EXPECT_TRUE(Listed(best));
}

struct MateCase {
  const char* pieces;
  bool white;
  const char* move;
  int16_t score;
  int16_t plies;  // of the iteration that finds it
};

class MateTest : public RootSearchTest, public ::testing::WithParamInterface<MateCase> {};

// The search ends with the iteration that sees the mate, so the mating move is not searched
// again, and its score is the mate scale's: 30000 less 100 for every further move.
TEST_P(MateTest, MateIsFoundScoredAndEndsTheSearch) {
  const MateCase& c = GetParam();
  position::Place(c.pieces);
  WhiteToMove = c.white;
  Move best;
  const int16_t score = Search(c.white, best);
  EXPECT_EQ(MoveToText(best).view(), c.move);
  EXPECT_EQ(score, c.score);
  ASSERT_FALSE(Iterations.empty());
  EXPECT_EQ(Iterations.back().Plies, c.plies);
  EXPECT_EQ(Iterations.back().Score, c.score);
  EXPECT_EQ(RootDepth, 51 - c.plies);
}

INSTANTIATE_TEST_SUITE_P(
    RootSearch, MateTest,
    ::testing::Values(MateCase{"Kg1 Ra1 kg8 pf7 pg7 ph7", true, "a1a8", 30000, 3},
                      MateCase{"kg8 ra8 Kg1 Pf2 Pg2 Ph2", false, "a8a1", -30000, 3},
                      MateCase{"Kf6 Ra1 kh8", true, "f6f7", 29900, 5},
                      MateCase{"kf3 ra8 Kh1", false, "f3f2", -29900, 5}),
    [](const ::testing::TestParamInfo<MateCase>& info) {
      return std::string(info.param.white ? "White" : "Black") + "MatesIn" +
             (info.param.plies == 3 ? "One" : "Two");
    });

TEST_F(RootSearchTest, LevelSevenStopsWhenAnIterationConfirmsTheChoice) {
  position::Place("Kg1 Rd1 Pa2 Pb3 kg8 nc6 pa7 pf7");
  Level = 7;
  Move best;
  Search(true, best);
  ASSERT_GE(Iterations.size(), 3u);
  ASSERT_EQ(Iterations[1].Plies, 3);
  for (size_t i = 1; i + 2 < Iterations.size(); ++i)
    EXPECT_NE(Iterations[i].Move, Iterations[i + 1].Move) << "confirmed at " << i + 2 << " plies";
  EXPECT_EQ(Iterations.back().Move, Iterations[Iterations.size() - 2].Move);
  EXPECT_EQ(MoveToText(best).view(), Iterations.back().Move);
}

TEST_F(RootSearchTest, AWonResultOfTheListPlaysItsOwnMove) {
  // The pawn can take the king at once: the list search itself is won, and its move is no listed
  // move.
  position::Place("Pg7 Ka1 kh8 ng8");
  Move best;
  const int16_t score = Search(true, best);
  EXPECT_EQ(score, 31500);
  EXPECT_EQ(MoveToText(best).view(), "g7h8");
  EXPECT_FALSE(Listed(best));
}

TEST_F(RootSearchTest, ProgressLineText) {
  struct Case {
    bool white;
    int16_t score;
    int16_t dots;
    bool withPercentage;
    int16_t live;
    int16_t dropped;
    int16_t rootMoves;
    const char* text;
  };
  const Case cases[] = {
      {true, 35, 3, true, 20, 14, 30, "e2e4... :-) (20%)"},
      {true, 0, 0, false, 0, 0, 30, "e2e4 :-("},
      {false, 0, 1, false, 0, 0, 30, "e2e4. :-)"},
      {false, 12, 2, true, 8, 5, 30, "e2e4.. :-( (10%)"},
      {true, 1, 4, true, 1, 0, 8, "e2e4.... :-) (13%)"},
      {true, 1, 4, true, 1, 0, 200, "e2e4.... :-) (1%)"},
      {true, 1, 2, true, 2, 0, 3, "e2e4.. :-) (67%)"},
      {true, -5, 2, true, 1, 0, 201, "e2e4.. :-( (0%)"},
  };
  for (const Case& c : cases) {
    RootMoveCount = c.rootMoves;
    RootMoves[7] = Move{5, 2, 5, 4};
    RootScores[7] = c.score;
    LiveRootMoves = c.live;
    DroppedRootMoves = c.dropped;
    ShowProgressLine(c.white, 7, c.dots, c.withPercentage);
    EXPECT_EQ(ThinkingText.view(), c.text);
  }
}

TEST_F(RootSearchTest, ProgressLineIsShownWhileSearchingAndErasedAfter) {
  SetTextStyle(0, 0, 2);
  DrawText(10, 464, "1. e2e4", 7);
  const Snapshot before = Take();
  LayOutInitialPosition();
  WhiteToMove = false;
  ShowScore = true;
  StopAtPlies = 5;
  Move best;
  Search(false, best);
  ASSERT_EQ(ReportedPlies(), (std::vector<int16_t>{2, 3, 4, 5}));
  for (const Iteration& iteration : Iterations) {
    const std::string dots(static_cast<size_t>(iteration.Plies - 2), '.');
    EXPECT_EQ(iteration.Progress.substr(0, 4 + dots.size()), iteration.Move + dots);
    EXPECT_GT(iteration.ShownPixels, 0) << "nothing shown at " << iteration.Plies << " plies";
  }
  EXPECT_EQ(Iterations[1].Progress.find('('), std::string::npos);
  EXPECT_NE(Iterations[2].Progress.find("%)"), std::string::npos);
  EXPECT_TRUE(Take() == before) << "the erased line left pixels behind";
}

TEST_F(RootSearchTest, WithoutAProgressHookTheSearchDrawsNothing) {
  ProgressHook = NoProgressReport;
  const Snapshot before = Take();
  LayOutInitialPosition();
  ShowScore = true;
  StopAtPlies = 4;
  Move best;
  Search(true, best);
  ASSERT_EQ(ReportedPlies(), (std::vector<int16_t>{2, 3, 4}));
  EXPECT_TRUE(ThinkingText.empty());
  EXPECT_TRUE(Take() == before);
}

}  // namespace
