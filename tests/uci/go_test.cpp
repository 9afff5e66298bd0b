#include <gtest/gtest.h>

#include <string>

#include "book/book.h"
#include "engine/root_search.h"
#include "model/levels.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "uci/engine_move.h"
#include "uci/go_limits.h"
#include "uci/position.h"
#include "uci/words.h"

namespace {

GoLimits Read(const char* words) {
  return ReadGoLimits(SplitWords(words));
}

TEST(GoTest, MoveBudgets) {
  struct Case {
    const char* go;
    bool white;
    int64_t budget;
  };
  const Case cases[] = {
      {"movetime 200", true, 190},
      {"movetime 5", false, 1},
      {"wtime 60000 btime 1000", true, 2222},
      {"wtime 60000 btime 1000", false, 37},
      {"wtime 60000 winc 1000", true, 2722},
      {"wtime 10000 movestogo 2", true, 5000},
      {"wtime 1000 winc 5000", true, 880},
      {"wtime 100000 movestogo 1", true, 99000},
      {"wtime 0", true, 1},
      {"wtime -50 btime 300", true, 1},
      {"btime 3000", true, NotGiven},
      {"depth 5", true, NotGiven},
      {"infinite", false, NotGiven},
  };
  for (const Case& c : cases) EXPECT_EQ(MoveBudget(Read(c.go), c.white), c.budget) << c.go;
}

TEST(GoTest, WordsAndMalformedNumbers) {
  const GoLimits limits = Read("wtime 1000 btime x winc -3 depth 3 infinite movetime");
  EXPECT_EQ(limits.WhiteTime, 1000);
  EXPECT_EQ(limits.BlackTime, NotGiven);
  EXPECT_EQ(limits.WhiteIncrement, 0);
  EXPECT_EQ(limits.Depth, 3);
  EXPECT_TRUE(limits.Infinite);
  EXPECT_EQ(limits.MoveTime, NotGiven);
  EXPECT_EQ(Read("perft 4").Perft, 4);
  EXPECT_EQ(Read("perft 0").Perft, 0);
  EXPECT_EQ(Read("perft").Perft, 0);
  EXPECT_EQ(Read("depth 3").Perft, NotGiven);
  EXPECT_EQ(Read("depth 99999").Depth, 51);
  const GoLimits analysis = Read("searchmoves e2e4 zz d2d4 nodes 500 mate 2 ponder");
  EXPECT_EQ(analysis.SearchMoves, (std::vector<std::string_view>{"e2e4", "zz", "d2d4"}));
  EXPECT_EQ(analysis.Nodes, 500);
  EXPECT_EQ(analysis.Mate, 2);
  EXPECT_TRUE(analysis.Ponder);
}

// A mate in N is seen once the king is taken after the N-th move.
TEST(GoTest, DepthLimits) {
  struct Case {
    const char* go;
    int64_t plies;
  };
  const Case cases[] = {
      {"depth 4", 4}, {"mate 2", 5}, {"mate 2 depth 3", 3}, {"mate 30", 51}, {"nodes 9", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(DepthLimit(Read(c.go)), c.plies) << c.go;
}

// The engine's mate scale (MateMoves) in the GUI's terms, from the engine's side.
TEST(GoTest, ScoresInTheGuisTerms) {
  struct Case {
    int16_t score;
    bool white;
    const char* text;
  };
  const Case cases[] = {
      {30000, true, "mate 1"},   {-30000, false, "mate 1"},   {-29900, false, "mate 2"},
      {-29900, true, "mate -1"}, {29800, false, "mate -2"},   {27600, true, "mate 25"},
      {27000, true, "cp 27000"}, {-27000, false, "cp 27000"}, {31500, true, "cp 31500"},
      {35, true, "cp 35"},       {35, false, "cp -35"},       {0, false, "cp 0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UciScore(c.score, c.white), c.text) << c.score << (c.white ? " White" : " Black");
}

// The first search out of the book takes the credit of the book moves before it; a position
// the book never reached had none. Here one legal move ends the search at once, which leaves
// the level's own seconds as the credit.
TEST(GoTest, NoBookCreditForAPositionTheBookNeverReached) {
  scripted::Use();
  ResetSearchState();
  StartEngineGame();
  Level = 0;
  std::string fault;
  ASSERT_TRUE(SetPosition("fen 7k/8/8/8/8/8/6q1/7K w - - 0 100", fault)) << fault;
  ChooseEngineMove(GoLimits(), false);
  EXPECT_EQ(TimeCredit, SecondsPerMove[0]);
  EXPECT_FALSE(BookActive);
}

}  // namespace
