#include "game/game_loop.h"

#include "editor_keys.h"
#include "engine/legality.h"
#include "game_fixture.h"

namespace {

class AfterMoveTestTest : public GameTest {};

struct EndCase {
  const char* pieces;
  bool whiteToMove;
  const char* message;
  bool stalemate;
};

TEST_F(AfterMoveTestTest, NoLegalMoveEndsTheGameAndStartsTheNext) {
  for (const EndCase c : {EndCase{"Kh1 Pg2 Ph2 ra1 kh8", true, "  Mate", false},
                          EndCase{"ka8 Qb6 Kh1", false, "Stalemate", true}}) {
    position::Place(c.pieces);
    WhiteToMove = c.whiteToMove;
    ShowScore = true;
    ScoreText.Assign("  1.25 (12 legal moves)");
    DrawText(240, 464, ScoreText.view(), 9);
    const size_t tonesBefore = scripted::Tones().size();
    bool shown = false;
    WhenWaiting([&] {
      shown = ShowsText(480, 215, c.message, 14);
      Type("x");
    });
    AfterMoveTest();
    EXPECT_TRUE(shown) << c.message;
    EXPECT_EQ(Stalemate, c.stalemate) << c.message;
    ASSERT_EQ(scripted::Tones().size(), tonesBefore + 1);
    EXPECT_EQ(scripted::Tones().back().hertz, 341);
    EXPECT_EQ(scripted::Tones().back().duration, 350);
    // The message and the score line are gone, and the next game is on the board.
    EXPECT_TRUE(ShowsText(480, 215, c.message, 0));
    EXPECT_TRUE(ShowsText(240, 464, "  1.25 (12 legal moves)", 0));
    EXPECT_EQ(Board[5][1], King);
    EXPECT_TRUE(WhiteToMove);
    EXPECT_TRUE(BoardShowsPosition());
    EXPECT_TRUE(ShowsText(10, 464, "LEVEL 1", 7));
    EXPECT_EQ(LastKey, 'x');
  }
}

TEST_F(AfterMoveTestTest, EnPassantAsTheOnlyMoveIsNoEndOfGame) {
  position::Place("ka8 Pb6 Kc7 pd4 Pe4 Pd3");
  WhiteToMove = false;
  WhiteDoubleStepFile = 5;
  BlackDoubleStepFile = 3;  // Black's own double step has expired once Black is to move
  AfterMoveTest();          // would wait for a key after "  Mate" and find none
  EXPECT_EQ(BlackDoubleStepFile, 0);
  EXPECT_EQ(WhiteDoubleStepFile, 5);
  EXPECT_EQ(RootMoveCount, 0);
  EXPECT_EQ(Board[4][4], -Pawn);
}

TEST_F(AfterMoveTestTest, ListsTheMovesOfTheSideToMove) {
  AfterMoveTest();
  ASSERT_EQ(RootMoveCount, 20);
  EXPECT_EQ(RootMoves[1], position::MoveOf("a2a3"));
  EXPECT_EQ(RootMoves[20], position::MoveOf("g1f3"));
  EXPECT_FALSE(ListBuilding);
  EXPECT_EQ(TimeLimit, 77);
}

class LossOnTimeTest : public GameTest {};

TEST_F(LossOnTimeTest, OnlyWholeMinutesOverTheLevelsLimitLose) {
  struct Case {
    int16_t level;
    int16_t minutes;
    int16_t seconds;
    bool lost;
  };
  const Case cases[] = {{7, 4, 59, false},  {7, 5, 0, true},  {8, 9, 59, false}, {8, 10, 0, true},
                        {9, 29, 59, false}, {9, 30, 0, true}, {6, 99, 0, false}, {0, 99, 0, false}};
  for (const bool player : {true, false}) {
    for (const Case& c : cases) {
      Level = c.level;
      (player ? PlayerMinutes : ComputerMinutes) = c.minutes;
      (player ? PlayerSeconds : ComputerSeconds) = c.seconds;
      const int16_t y = player ? 431 : 100;
      int waits = 0;
      bool messageShown = false;
      bool menuShown = false;
      WhenWaiting([&] {
        ++waits;
        if (waits == 1) messageShown = ShowsText(447, y, "Lost on time", 14);
        if (waits == 2) menuShown = ShowsText(505, 315, "  QUIT", 7, 1);
        Type("z");  // any key, then a key that is no menu command
      });
      CheckLossOnTime(player);
      EXPECT_EQ(waits, c.lost ? 2 : 0) << c.level << " " << c.minutes;
      EXPECT_EQ(messageShown, c.lost);
      EXPECT_EQ(menuShown, c.lost);
      EXPECT_TRUE(ShowsText(447, y, "Lost on time", 0));
      PlayerMinutes = ComputerMinutes = 0;
    }
  }
  EXPECT_FALSE(QuitRequested);
}

// A position set up in the menu that follows has its moves listed before anyone moves.
TEST_F(LossOnTimeTest, APositionSetUpInItsMenuHasItsMovesListed) {
  Level = 7;
  PlayerMinutes = 5;
  int waits = 0;
  WhenWaiting([&] {
    if (waits++ > 0) return;
    Type("x");
    Type("S");
    Type(EditorKeys("Ke1 ke8 pa7"));
    Type(std::string("\x1b") + "b");
  });
  CheckLossOnTime(true);
  ASSERT_EQ(RootMoveCount, 7);  // the Black king's five and the pawn's two
  for (int16_t k = 1; k <= RootMoveCount; ++k)
    EXPECT_LT(Board[RootMoves[k].FromFile][RootMoves[k].FromRank], 0) << k;
  EXPECT_FALSE(WhiteToMove);
}

TEST_F(LossOnTimeTest, BothClocksOverInOnePassShowThePlayersFirst) {
  Level = 7;
  MoveNumber = 3;
  PlayerMinutes = 5;
  ComputerMinutes = 6;
  std::vector<std::string> seen;
  WhenWaiting([&] {
    if (ShowsText(447, 431, "Lost on time", 14)) seen.push_back("player");
    if (ShowsText(447, 100, "Lost on time", 14)) seen.push_back("computer");
    if (ShowsText(505, 315, "  QUIT", 7, 1)) seen.push_back("menu");
    // One key a wait: each message and menu in turn, and QUIT in the last menu.
    Type(seen.size() < 5 ? "z" : "q");
  });
  scripted::PushKey(27);
  RunGameLoop();
  const std::vector<std::string> expected = {"menu", "player", "menu", "computer", "menu"};
  EXPECT_EQ(seen, expected);
  const auto& tones = scripted::Tones();
  ASSERT_GE(tones.size(), 2u);
  EXPECT_EQ(tones[tones.size() - 2].hertz, 223);
  EXPECT_EQ(tones.back().hertz, 223);
  EXPECT_TRUE(QuitRequested);
}

}  // namespace
