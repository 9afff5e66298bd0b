#include "game/program.h"

#include <sstream>

#include "editor_keys.h"
#include "engine/legality.h"
#include "game_fixture.h"

namespace {

// The whole program from the title screen on, the user typing as the screen asks.
class ProgramTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Level = 7;  // the program must set its own starting settings
    BeepOn = false;
    scripted::PushKey('x');  // waiting when the title screen starts: it ends after one step
  }

  // The user at the keyboard: `turn` answers every wait until it calls Quit; then the program
  // prints the exit notice and waits for one more key.
  void Play(std::function<void()> turn) {
    WhenWaiting([this, turn] {
      if (!quitting_) return turn();
      ASSERT_FALSE(noticeBeforeLastKey_) << "a wait after the last key";
      noticeBeforeLastKey_ = scripted::ConsoleText().size() > 15 * 80;
      Type("x");
    });
  }
  void Quit() {
    Type("\x1bq");
    quitting_ = true;
  }
  void ExpectExitNoticeAndLastKey() {
    EXPECT_TRUE(noticeBeforeLastKey_);
    EXPECT_EQ(LastKey, 'x');
    ExpectExitNotice();
  }

  static bool MenuShown() { return ShowsText(505, 315, "  QUIT", 7, 1); }
  static bool GameOverShown() {
    return ShowsText(480, 215, "  Mate", 14) || ShowsText(480, 215, "Stalemate", 14);
  }

  static bool ScreenFrameShown() {
    return CountColour(473, 28, 637, 28, 7) == 165 && CountColour(476, 89, 634, 89, 7) == 159 &&
           CountColour(473, 422, 637, 422, 7) == 165 && CountColour(476, 361, 634, 361, 7) == 159 &&
           ShowsText(460, 370, "   Player", 3) && ShowsText(460, 40, "  Computer", 3);
  }

  static void ExpectExitNotice() {
    std::istringstream console(scripted::ConsoleText());
    std::string line;
    int lines = 0;
    while (std::getline(console, line) && !line.empty()) {
      EXPECT_EQ(line.size(), 79u) << line;
      EXPECT_EQ(line.front(), '*');
      ++lines;
    }
    EXPECT_EQ(lines, 15);
  }

 private:
  bool quitting_ = false;
  bool noticeBeforeLastKey_ = false;
};

TEST_F(ProgramTest, EscAndQuitEndWithTheExitNotice) {
  bool firstPosition = false;
  Play([&] {
    firstPosition = BoardShowsPositionAndCursor() && Board[5][1] == King && ScreenFrameShown() &&
                    ShowsText(10, 464, "LEVEL 1", 7) && Level == 1 && BeepOn &&
                    CountColour(474, 359, 636, 359, 2) == 163;
    Quit();
  });
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(firstPosition);
  ExpectExitNoticeAndLastKey();
}

TEST_F(ProgramTest, AGameOfThirtyMovesAgainstTheComputer) {
  // The user plays the move the two-ply list scores best for its side, and quits after the
  // thirtieth; every move must be accepted at once and the board must show the game.
  scripted::SetAdvancePerReading(1000);
  int userMoves = 0;
  bool boardRight = true;
  bool refused = false;
  Play([&] {
    if (userMoves == 0 && !MenuShown()) {
      Type("\x1bl");  // level 0 first
      Type("0");
      ++userMoves;
      return;
    }
    ASSERT_FALSE(GameOverShown()) << "the game ended after " << userMoves << " moves";
    refused = refused || ShowsText(480, 250, " ILLEGAL!", 14);
    boardRight = boardRight && BoardShowsPositionAndCursor();
    if (userMoves > 30) return Quit();
    ASSERT_GT(RootMoveCount, 0);
    int16_t best = 1;
    for (int16_t k = 2; k <= RootMoveCount; ++k)
      if (WhiteToMove ? RootScores[k] > RootScores[best] : RootScores[k] < RootScores[best])
        best = k;
    const Move move = RootMoves[best];
    std::string keys = MoveKeys(move);
    const PieceCode piece = Board[move.FromFile][move.FromRank];
    if ((piece == Pawn && move.ToRank == 8) || (piece == -Pawn && move.ToRank == 1)) keys += 'Q';
    Type(keys);
    ++userMoves;
  });
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_FALSE(refused);
  EXPECT_TRUE(boardRight);
  EXPECT_GE(MoveNumber, 30);
  EXPECT_EQ(GameLine.size(), 104);
  EXPECT_EQ(Level, 0);
  ExpectExitNoticeAndLastKey();
}

TEST_F(ProgramTest, FromAnEditedPositionToMateAndTheNextGame) {
  int waits = 0;
  bool mateShown = false;
  bool nextGame = false;
  Play([&] {
    ++waits;
    if (waits == 1) {
      Type("\x1bS");
      Type(EditorKeys("Kg1 Ra1 kh8 pg7 ph7"));
    } else if (!GameOverShown() && !mateShown && Board[1][1] == Rook) {
      Type("\x1bw");  // the editor done, White to move; then the mating move
      Type(MoveKeys(position::MoveOf("a1a8")));
    } else if (GameOverShown()) {
      mateShown = ShowsText(480, 215, "  Mate", 14) && Board[1][8] == Rook;
      Type("x");
    } else {
      nextGame = mateShown && !GameOverShown() && Board[5][2] == Pawn && MoveNumber == 0 &&
                 BoardShowsPositionAndCursor() && ShowsText(10, 464, "LEVEL 1", 7) &&
                 ScoreText.view() == " Book";
      Quit();
    }
  });
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(mateShown);
  EXPECT_TRUE(nextGame);
}

TEST_F(ProgramTest, AnEditedPositionThatIsMateIsReportedAtOnce) {
  int waits = 0;
  bool reported = false;
  Play([&] {
    ++waits;
    if (waits == 1) {
      Type("\x1bS");
      Type(EditorKeys("Kh1 Pg2 Ph2 ra1 kh8"));
      Type("\x1bw");
    } else if (waits == 2) {
      reported = ShowsText(480, 215, "  Mate", 14) && Board[1][1] == -Rook;
      Type("x");
    } else {
      Quit();
    }
  });
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(reported);
}

}  // namespace
