#include "game/computer_turn.h"

#include "engine/legality.h"
#include "engine/root_search.h"
#include "game/game_loop.h"
#include "game_fixture.h"
#include "model/game_move.h"

namespace {

TEST(FormatScoreText, PawnsOrMateText) {
  struct Case {
    int16_t score;
    bool computerIsWhite;
    const char* text;
  };
  const Case cases[] = {
      {35, true, "  0.35"},      {35, false, " -0.35"},    {-120, true, " -1.20"},
      {0, true, "  0.00"},       {-5, true, " -0.05"},     {29649, true, "296.49"},
      {-29649, true, "-296.49"}, {29650, true, ""},        {29700, true, "Mate4"},
      {29750, true, "Mate3"},    {29800, true, "Mate3"},   {29850, true, "Mate3"},
      {29900, true, "Mate2"},    {29950, true, "Mate!"},   {30000, true, "Mate!"},
      {-29900, true, "-Mate1"},  {-29800, true, "-Mate2"}, {-29700, true, "-Mate3"},
      {-29600, true, "-296.00"}, {-30000, false, "Mate!"}, {-29900, false, "Mate2"},
      {29900, false, "-Mate1"},  {29700, false, "-Mate3"}, {-29700, false, "Mate4"},
      {32000, true, ""},         {-31500, false, ""},      {26000, true, "260.00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatScoreText(c.score, c.computerIsWhite).view(), c.text)
        << c.score << (c.computerIsWhite ? " White" : " Black");
}

class ComputerTurnTest : public GameTest {
 protected:
  // The computer plays the side to move; the board shows the user's side at the bottom.
  void ComputerToMove(const char* pieces, bool white) {
    if (pieces != nullptr) position::Place(pieces);
    WhiteToMove = white;
    PlayerIsWhite = WhiteAtBottom = !white;
    DrawBoard();
    RunLegalityTest(77);
    scripted::SetAdvancePerReading(1000);  // a second per clock refresh keeps searches short
  }

  void PlayFromStart(const char* moves) {
    for (const char* text = moves; *text != '\0'; text += 4) {
      MakeGameMove(position::MoveOf(text));
      ExpireDoubleStep();
    }
  }
};

TEST_F(ComputerTurnTest, BookMoveKeepsTheBookScoreLine) {
  ShowScore = true;
  ComputerToMove(nullptr, true);
  ComputerTurn();
  int first = 1;
  while (BookLines[first].empty()) ++first;
  const Move expected = position::MoveOf(BookLines[first].c_str());
  EXPECT_EQ(GameLine.view(), MoveToText(expected).view());
  EXPECT_EQ(StatusLine.view(), std::string("1. ") + MoveToText(expected).c_str());
  EXPECT_EQ(ScoreText.view(), " Book");
  EXPECT_TRUE(ShowsText(240, 464, " Book", 9));
  EXPECT_TRUE(BookActive);
  EXPECT_FALSE(WhiteToMove);
  EXPECT_TRUE(BoardShowsPosition());
}

TEST_F(ComputerTurnTest, CastlesFromTheBookOnTheTurnedBoard) {
  PlayFromStart("e2e4e7e5g1f3b8c6f1c4g8f6");
  for (int line = 1; line <= GeneralBookLineCount; ++line) BookLines[line].Clear();
  BookLines[1].Assign("e2e4e7e5g1f3b8c6f1c4g8f6e1g1");
  ComputerToMove(nullptr, true);
  const int64_t start = scripted::Now();
  ComputerTurn();
  EXPECT_EQ(scripted::Now() - start, 200 + 300 + 400);
  ASSERT_FALSE(scripted::Tones().empty());
  EXPECT_EQ(scripted::Tones().back().hertz, 281);
  EXPECT_EQ(scripted::Tones().back().duration, 200);
  EXPECT_EQ(Board[7][1], King);
  EXPECT_EQ(Board[6][1], Rook);
  EXPECT_EQ(Board[8][1], Empty);
  EXPECT_EQ(Board[5][1], Empty);
  EXPECT_TRUE(WhiteKingMoved);
  // With the board turned h1 is the top left square, a light one, and now empty.
  EXPECT_EQ(CountColour(3, 3, 57, 57, 7), 55 * 55);
  EXPECT_TRUE(BoardShowsPosition());
  EXPECT_EQ(StatusLine.view(), "4. e1g1");
}

TEST_F(ComputerTurnTest, WithoutTheBeepNoToneAndNoItsPause) {
  BeepOn = false;
  ComputerToMove(nullptr, true);
  const int64_t start = scripted::Now();
  ComputerTurn();
  EXPECT_EQ(scripted::Now() - start, 300 + 400);
  EXPECT_TRUE(scripted::Tones().empty());
}

TEST_F(ComputerTurnTest, OnlyLegalMoveIsAPromotionToAQueen) {
  ShowScore = true;
  BookActive = false;
  GameLine.Assign(std::string(104, 'x'));
  MoveNumber = 40;
  ComputerToMove("Kh1 Pa7 qf2 kd6", true);
  ASSERT_EQ(RootMoveCount, 1);
  ComputerTurn();
  EXPECT_EQ(Board[1][8], Queen);
  EXPECT_EQ(Board[1][7], Empty);
  EXPECT_EQ(ScoreText.view(), "Only legal move");
  EXPECT_EQ(LegalMovesText.view(), "Only legal move");
  EXPECT_TRUE(ShowsText(240, 464, "Only legal move", 9));
  EXPECT_EQ(GameLine.size(), 104);
  EXPECT_EQ(StatusLine.view(), "41. a7a8");
  EXPECT_EQ(RecentToFile[41 % 4 + 1], 1);
  EXPECT_EQ(RecentToRank[41 % 4 + 1], 8);
}

TEST_F(ComputerTurnTest, SearchedMoveShowsScoreAndCountAndLeavesTheBook) {
  for (int line = 1; line <= GeneralBookLineCount; ++line) BookLines[line].Clear();
  for (int line = 1; line <= WhiteBookLineCount; ++line) BookLinesWhite[line].Clear();
  ShowScore = true;
  Level = 2;
  MoveNumber = 5;
  ComputerToMove(nullptr, true);
  ComputerTurn();
  EXPECT_FALSE(BookActive);
  EXPECT_EQ(TimeCredit, 4 * 26);
  const std::string expected =
      std::string(FormatScoreText(LastSearchScore, true).view()) + " (20 legal moves)";
  EXPECT_EQ(ScoreText.view(), expected);
  EXPECT_TRUE(ShowsText(240, 464, expected, 9));
  EXPECT_EQ(LegalMovesText.view(), " (20 legal moves)");
  // The next turn erases the line as it was shown.
  ComputerToMove(nullptr, false);
  ShowScore = false;
  ComputerTurn();
  EXPECT_TRUE(ShowsText(240, 464, expected, 0));
}

TEST_F(ComputerTurnTest, TakesEnPassantWhenItIsTheOnlyMove) {
  ShowScore = true;
  BookActive = false;
  MoveNumber = 6;
  ComputerToMove("ka8 Pb6 Kc7 pd4 Pe4 Pd3", false);
  WhiteDoubleStepFile = 5;
  ASSERT_EQ(RootMoveCount, 0);
  ComputerTurn();
  EXPECT_EQ(Board[5][3], -Pawn);
  EXPECT_EQ(Board[5][4], Empty);
  EXPECT_EQ(Board[4][4], Empty);
  EXPECT_TRUE(BoardShowsPosition());
  EXPECT_EQ(StatusLine.view(), "6.  -  d4e3");
  EXPECT_EQ(MoveNumber, 6);
  EXPECT_EQ(RecentToFile[6 % 4 + 1], 5);
  EXPECT_EQ(RecentToRank[6 % 4 + 1], 3);
  EXPECT_EQ(ScoreText.view(), "Only legal move");
  EXPECT_TRUE(WhiteToMove);
}

}  // namespace
