#include <gtest/gtest.h>

#include <string>

#include "../test_position.h"
#include "engine/search.h"
#include "engine/search_thread.h"
#include "model/game_move.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "position.h"

namespace {

using position::ListedMoves;
using position::ListMoves;
using position::MoveOf;
using position::Place;

class SearchNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scripted::Use();
    position::ResetSearchState();
  }
  void TearDown() override { UpdateClockHook = NoClockRefresh; }
};

TEST_F(SearchNodeTest, InitialPositionListsWhitesTwentyMovesInScanOrder) {
  ListMoves(true);
  EXPECT_EQ(ListedMoves(),
            "a2a3 a2a4 b2b3 b2b4 c2c3 c2c4 d2d3 d2d4 e2e3 e2e4 f2f3 f2f4 g2g3 g2g4 h2h3 h2h4 "
            "b1c3 b1a3 g1h3 g1f3");
}

TEST_F(SearchNodeTest, BlackRepliesScanRankSevenBeforeRankEight) {
  MakeGameMove(MoveOf("e2e4"));
  ListMoves(false);
  EXPECT_EQ(ListedMoves(),
            "a7a6 a7a5 b7b6 b7b5 c7c6 c7c5 d7d6 d7d5 e7e6 e7e5 f7f6 f7f5 g7g6 g7g5 h7h6 h7h5 "
            "b8a6 b8c6 g8f6 g8h6");
}

struct EndCase {
  const char* name;
  const char* pieces;
  bool white;  // the side without a legal move
  bool mate;
};

class EndOfGameTest : public SearchNodeTest, public ::testing::WithParamInterface<EndCase> {};

// The listing search's value, then the main loop's second call that tells mate from stalemate.
TEST_P(EndOfGameTest, ListingValueAndFollowUpCall) {
  const EndCase& c = GetParam();
  for (const int16_t mateDistance : {0, 300}) {
    MateDistance = mateDistance;
    Place(c.pieces);
    const int16_t listed = ListMoves(c.white);
    EXPECT_EQ(RootMoveCount, 0);
    const int16_t expected =
        c.mate ? static_cast<int16_t>(c.white ? mateDistance - 30000 : 30000 - mateDistance)
               : static_cast<int16_t>(c.white ? 27000 : -27000);
    EXPECT_EQ(listed, expected) << "MateDistance " << mateDistance;

    MainThread.AbortSearch = false;
    Move best;
    const int16_t kingTaken = SearchNode(!c.white, 50, best);
    EXPECT_EQ(kingTaken >= 24000 || kingTaken <= -24000, c.mate) << kingTaken;
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, EndOfGameTest,
                         ::testing::Values(EndCase{"WhiteMated", "Kh1 qg2 kf3", true, true},
                                           EndCase{"WhiteStalemated", "Ka1 qb3 kh8", true, false},
                                           EndCase{"BlackMated", "kh8 Qg7 Kf6", false, true},
                                           EndCase{"BlackStalemated", "ka8 Qb6 Kh1", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A lone rook whose moves change nothing but the rook terms (+6 on the seventh rank, -6 on
// Black's second) against a lone king whose replies change nothing. The first move whose score
// passes 24000 in the mover's favour also ends the listing.
struct ListLimitCase {
  const char* pieces;
  bool white;
  bool whiteInGame;
  int16_t runningScore;
  const char* listed;
};

class ListLimitTest : public SearchNodeTest, public ::testing::WithParamInterface<ListLimitCase> {};

TEST_P(ListLimitTest, OnlyScoresWithinTwentyFourThousandAreListed) {
  const ListLimitCase& c = GetParam();
  SetupGame = true;
  WhiteToMove = c.whiteInGame;
  Place(c.pieces);
  MainThread.RunningScore = c.runningScore;
  ListMoves(c.white);
  EXPECT_EQ(ListedMoves(), c.listed);
  for (int k = 1; k <= RootMoveCount; ++k) EXPECT_EQ(RootScores[k], c.runningScore);
}

INSTANTIATE_TEST_SUITE_P(
    Scores, ListLimitTest,
    ::testing::Values(ListLimitCase{"Rh1 ka8", true, true, 23999, "h1h2 h1h3 h1h4 h1h5 h1h6"},
                      ListLimitCase{"Rh1 ka8", true, true, 24000, ""},
                      ListLimitCase{"ra8 Kh1", false, false, -23999, "a8a7 a8a6 a8a5 a8a4 a8a3"},
                      ListLimitCase{"ra8 Kh1", false, false, -24000, ""}));

TEST_F(SearchNodeTest, DecidedPositionReturnsRunningScoreWithoutTryingAMove) {
  for (const int16_t score : {24001, -24001, 30000}) {
    MainThread.RunningScore = score;
    MainThread.NodeCounter = 0;
    Move best = MoveOf("a1a1");
    EXPECT_EQ(SearchNode(true, 40, best), score);
    EXPECT_EQ(MainThread.NodeCounter, 0);
    EXPECT_EQ(best, MoveOf("a1a1"));
  }
  MainThread.RunningScore = 24000;
  Move best = MoveOf("a1a1");
  SearchNode(true, 49, best);
  EXPECT_GT(MainThread.NodeCounter, 0);
  EXPECT_NE(best, MoveOf("a1a1"));
}

TEST_F(SearchNodeTest, PromotedPawnIsAQueenInItsSubtreeAndAPawnAfterwards) {
  Place("Pe7 ka1");
  static PieceCode seenOnE8 = Empty;
  static PieceCode seenOnE7 = OffBoard;
  UpdateClockHook = [](bool) {
    seenOnE8 = MainThread.Board[5][8];
    seenOnE7 = MainThread.Board[5][7];
  };
  // The root trial brings the counter to 199, so the refresh comes in the first reply.
  MainThread.NodeCounter = 198;
  ListMoves(true);
  EXPECT_EQ(ListedMoves(), "e7e8");
  EXPECT_EQ(seenOnE8, Queen);
  EXPECT_EQ(seenOnE7, Empty);
  EXPECT_EQ(MainThread.Board[5][7], Pawn);
  EXPECT_EQ(MainThread.Board[5][8], Empty);
}

struct ParityCase {
  bool white;
  int16_t rootDepth;
  int correction;
};

class ParityTest : public SearchNodeTest, public ::testing::WithParamInterface<ParityCase> {};

// With one root move the node's result is that move's score as searched; the stored score
// carries the correction of an odd number of plies, the result does not.
TEST_P(ParityTest, StoredRootScoreIsCorrectedOnEvenRootDepth) {
  const ParityCase& c = GetParam();
  Place("Ke1 Nb1 Pd2 ke8 nb8 pd7");
  RootMoves[1] = MoveOf(c.white ? "b1c3" : "b8c6");
  RootScores[1] = 0;
  RootMoveCount = 1;
  RootDepth = c.rootDepth;
  Move best;
  const int16_t searched = SearchNode(c.white, c.rootDepth, best);
  EXPECT_EQ(best, RootMoves[1]);
  EXPECT_EQ(RootScores[1], searched + c.correction);
}

INSTANTIATE_TEST_SUITE_P(Depths, ParityTest,
                         ::testing::Values(ParityCase{true, 48, -46}, ParityCase{true, 47, 0},
                                           ParityCase{false, 48, 46}, ParityCase{false, 47, 0}));

struct NoMoveCase {
  const char* pieces;
  bool white;
  int16_t depth;
  int16_t rootDepth;
  int16_t expected;
};

class NoMoveDeepTest : public SearchNodeTest, public ::testing::WithParamInterface<NoMoveCase> {};

// A node deeper than the root's replies whose every move loses the king gets the best score for
// its side; at the root's replies it keeps the king-capture score.
TEST_P(NoMoveDeepTest, EveryMoveLosingTheKing) {
  const NoMoveCase& c = GetParam();
  Place(c.pieces);
  RootDepth = c.rootDepth;
  Move best;
  EXPECT_EQ(SearchNode(c.white, c.depth, best), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Depths, NoMoveDeepTest,
                         ::testing::Values(NoMoveCase{"Ka1 qb3 kh8", true, 46, 44, 32000},
                                           NoMoveCase{"Ka1 qb3 kh8", true, 46, 45, -31500},
                                           NoMoveCase{"Kh1 qg2 kf3", true, 47, 44, 32000},
                                           NoMoveCase{"ka8 Qb6 Kh1", false, 46, 44, -32000},
                                           NoMoveCase{"ka8 Qb6 Kh1", false, 46, 45, 31500}));

// Root moves whose stored score is beyond 24000 are not searched again and keep their score;
// a move that is not listed is not tried at all.
TEST_F(SearchNodeTest, RootSearchSkipsDecidedAndUnlistedMoves) {
  ListMoves(true);
  ASSERT_EQ(RootMoveCount, 20);
  const int16_t stored[] = {29900, 26000, -26000, 24001, 24000, -24000};
  for (int k = 0; k < 6; ++k) RootScores[k + 1] = stored[k];
  const int16_t untouched = 4321;
  for (int k = 7; k <= 20; ++k) RootScores[k] = untouched;
  RootMoveCount = 19;  // g1f3 is no longer listed

  RootDepth = 47;
  Move best;
  SearchNode(true, 47, best);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(RootScores[k + 1], stored[k]) << k + 1;
  EXPECT_NE(RootScores[5], 24000);
  EXPECT_NE(RootScores[6], -24000);
  for (int k = 7; k <= 19; ++k) EXPECT_NE(RootScores[k], untouched) << k;
  EXPECT_EQ(RootScores[20], untouched);
  EXPECT_NE(best, MoveOf("g1f3"));
}

// The listing search from the initial position tries 20 moves and 400 replies.
TEST_F(SearchNodeTest, ClockIsRefreshedEveryTwoHundredTrials) {
  static int refreshes;
  static bool playerClock;
  refreshes = 0;
  playerClock = true;
  UpdateClockHook = [](bool player) {
    ++refreshes;
    playerClock = player;
  };
  struct Case {
    int16_t counter;
    int refreshes;
    int16_t counterAfter;
  };
  for (const Case c : {Case{0, 2, 20}, Case{9, 2, 29}, Case{180, 3, 0}, Case{199, 3, 19}}) {
    refreshes = 0;
    MainThread.NodeCounter = c.counter;
    ListMoves(true);
    EXPECT_EQ(refreshes, c.refreshes) << c.counter;
    EXPECT_EQ(MainThread.NodeCounter, c.counterAfter) << c.counter;
  }
  EXPECT_FALSE(playerClock);
}

// When a move stands twice in the list, the later entry is the one searched and scored.
TEST_F(SearchNodeTest, RootLookUpTakesTheLastMatch) {
  RootMoves[1] = RootMoves[2] = MoveOf("e2e4");
  RootScores[1] = RootScores[2] = 4321;
  RootMoveCount = 2;
  RootDepth = 49;
  Move best;
  SearchNode(true, 49, best);
  EXPECT_EQ(RootScores[1], 4321);
  EXPECT_NE(RootScores[2], 4321);
  EXPECT_EQ(CurrentRootIndex, 2);
  EXPECT_EQ(best, MoveOf("e2e4"));
}

}  // namespace
