#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "book/book.h"
#include "model/game_state.h"
#include "platform/backends/scripted/scripted_backend.h"

namespace {

template <int Size>
void SetLines(BookLine (&table)[Size], std::initializer_list<std::string_view> lines) {
  for (BookLine& line : table) line.Clear();
  int h = 1;
  for (std::string_view line : lines) table[h++].Assign(line);
}

std::string_view Answer(bool computerIsWhite) {
  static MoveText text;
  Move move;
  if (!BookMove(computerIsWhite, move)) return "none";
  text = MoveToText(move);
  return text.view();
}

// Small tables of our own show the order of the look-up.
class BookLookUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scripted::Use();
    SetLines(BookLines, {});
    SetLines(BookLinesWhite, {});
    SetLines(BookLinesBlack, {});
    ResetGameState();
  }
  void TearDown() override { ResetGameState(); }
};

TEST_F(BookLookUpTest, FirstFittingGeneralLineWins) {
  SetLines(BookLines, {"d2d4d7d5", "e2e4c7c5", "e2e4e7e5"});
  EXPECT_EQ(Answer(true), "d2d4");
  GameLine.Assign("e2e4");
  EXPECT_EQ(Answer(false), "c7c5");
  SetLines(BookLines, {"d2d4d7d5", "e2e4e7e5", "e2e4c7c5"});
  EXPECT_EQ(Answer(false), "e7e5");
}

TEST_F(BookLookUpTest, SideTablesOnlyWhenNoGeneralLineFits) {
  SetLines(BookLines, {"e2e4e7e5g1f3"});
  SetLines(BookLinesWhite, {"d2d4d7d5c2c4", "d2d4d7d5g1f3"});
  SetLines(BookLinesBlack, {"d2d4g8f6", "d2d4d7d5"});
  struct Case {
    std::string_view game;
    bool computerIsWhite;
    std::string_view move;
  };
  for (const Case& c : {
           Case{"", true, "e2e4"},              // the side table fits too, the general one wins
           Case{"e2e4e7e5", true, "g1f3"},      //
           Case{"d2d4", false, "g8f6"},         // Black's table, first line first
           Case{"d2d4d7d5", true, "c2c4"},      // White's table, first line first
           Case{"d2d4d7d5", false, "none"},     // White's lines are not Black's
           Case{"d2d4g8f6", true, "none"},      // nor the other way round
           Case{"e2e4e7e5g1f3", false, "none"}  // every line played out
       }) {
    GameLine.Assign(c.game);
    EXPECT_EQ(Answer(c.computerIsWhite), c.move) << "after \"" << c.game << "\"";
  }
}

TEST_F(BookLookUpTest, LineAsLongAsTheGameDoesNotFit) {
  SetLines(BookLines, {"e2e3e7e6", "e2e3e7e6d2d4"});
  GameLine.Assign("e2e3e7e6");
  EXPECT_EQ(Answer(true), "d2d4");
  SetLines(BookLines, {"e2e3e7e6"});
  EXPECT_EQ(Answer(true), "none");
}

TEST_F(BookLookUpTest, LineMustBeginWithTheWholeGame) {
  SetLines(BookLines, {"e2e4e7e5g1f3b8c6", "e2e4c7c5g1f3d7d6"});
  GameLine.Assign("e2e4e7e6");
  EXPECT_EQ(Answer(true), "none");
  GameLine.Assign("e2e4c7c5");
  EXPECT_EQ(Answer(true), "g1f3");
}

TEST_F(BookLookUpTest, MoveIsDecodedFromItsText) {
  SetLines(BookLines, {"a2a3h7h6b1c3"});
  GameLine.Assign("a2a3h7h6");
  Move move;
  ASSERT_TRUE(BookMove(true, move));
  EXPECT_EQ(move, (Move{2, 1, 3, 3}));
  GameLine.Assign("a2a3");
  ASSERT_TRUE(BookMove(false, move));
  EXPECT_EQ(move, (Move{8, 7, 8, 6}));
}

TEST_F(BookLookUpTest, NoFitLeavesTheMoveAlone) {
  SetLines(BookLines, {"e2e4e7e5"});
  GameLine.Assign("d2d4");
  Move move{1, 2, 3, 4};
  EXPECT_FALSE(BookMove(true, move));
  EXPECT_EQ(move, (Move{1, 2, 3, 4}));
  EXPECT_EQ(GameLine.view(), "d2d4");
}

// The same look-up on the stored lines.
class StoredBookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scripted::Use();
    LoadBook();
    ResetGameState();
  }
  void TearDown() override { ResetGameState(); }
};

TEST_F(StoredBookTest, EmptyGameStartsWithTheFirstGeneralLine) {
  scripted::SeedRandom(5);
  ShuffleBook();
  EXPECT_EQ(Answer(true), BookLines[1].view().substr(0, 4));
}

TEST_F(StoredBookTest, ShortestLineHandsOverToTheLongerOne) {
  GameLine.Assign("e2e3e7e6");
  EXPECT_EQ(Answer(true), "d2d4");
}

TEST_F(StoredBookTest, KingSidePawnStormIsPunished) {
  GameLine.Assign("g2g4");
  EXPECT_EQ(Answer(false), "e7e5");
  GameLine.Assign("g2g4e7e5f2f4");
  EXPECT_EQ(Answer(false), "d8h4");
}

TEST_F(StoredBookTest, FullGameLineGetsNoMove) {
  ASSERT_EQ(BookLines[1].size(), 104);
  GameLine.Assign(BookLines[1].view());
  EXPECT_EQ(Answer(true), "none");
  EXPECT_EQ(Answer(false), "none");
}

}  // namespace
