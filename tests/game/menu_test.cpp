#include "game/menu.h"

#include <functional>
#include <string>

#include "editor_keys.h"
#include "game/game_loop.h"
#include "game_fixture.h"
#include "platform/keys/keyboard.h"
#include "platform/timer.h"

namespace {

class MenuTest : public GameTest {
 protected:
  // Whether the menu's rectangle and texts are up.
  static bool MenuShown() {
    return ShowsText(490, 135, "C", 11) && ShowsText(490, 310, "Q", 11) &&
           ShowsText(505, 140, "  COMPUTE !", 7, 1) && ShowsText(505, 315, "  QUIT", 7, 1) &&
           CountColour(480, 120, 635, 120, 14) == 156 && CountColour(480, 340, 635, 340, 14) == 156;
  }
  static bool PanelBlack() {
    return CountColour(460, 110, 637, 350, 0) == (637 - 460 + 1) * (350 - 110 + 1);
  }
};

TEST_F(MenuTest, EveryCommandInEitherCase) {
  struct Case {
    const char* keys;
    std::function<bool()> done;
    const char* what;
  };
  const Case cases[] = {
      {"Q", [] { return QuitRequested; }, "quit"},
      {"B", [] { return !BeepOn; }, "beep off"},
      {"V", [] { return ShowScore; }, "score on"},
      {"L7", [] { return Level == 7 && StatusLine.view() == "LEVEL 7"; }, "level"},
      {"C", [] { return !PlayerIsWhite && !WhiteAtBottom && !WatcherMode && BoardShowsPosition(); },
       "compute"},
      {"W", [] { return WatcherMode && PlayerIsWhite; }, "watcher"},
      {"S\x1bw", [] { return SetupGame && StatusLine.view() == "LEVEL 1"; }, "setup"},
      {"N", [] { return MoveNumber == 0 && Board[5][2] == Pawn && !SetupGame; }, "new game"},
  };
  for (const bool lower : {false, true}) {
    for (const Case& c : cases) {
      SetupBoard(false);
      ResetSettings();
      DrawBoard();
      if (c.what == std::string("new game")) Board[5][2] = Empty;  // a move made before
      std::string keys = c.keys;
      if (lower) keys[0] = static_cast<char>(keys[0] | 0x20);
      bool shown = false;
      WhenWaiting([&] {
        shown = MenuShown();
        Type(keys);
      });
      RunMenu();
      EXPECT_TRUE(shown) << c.what;
      EXPECT_TRUE(c.done()) << c.what << (lower ? " lower case" : "");
      EXPECT_TRUE(PanelBlack()) << c.what;
      EXPECT_EQ(GetTextSize(), 2) << c.what;
      WhenWaiting(nullptr);
    }
  }
}

TEST_F(MenuTest, OtherKeysCloseItWithNoEffect) {
  for (const char* key : {"x", "1", "\r", " ", "\x1b"}) {
    Type(key);
    RunMenu();
    EXPECT_TRUE(PanelBlack()) << int(key[0]);
    EXPECT_FALSE(QuitRequested || WatcherMode || ShowScore || !BeepOn || !PlayerIsWhite);
    EXPECT_EQ(Level, 1);
  }
}

// The time since the last reading counts for the user even when the key is already waiting.
TEST_F(MenuTest, ItsWaitRefreshesThePlayersClockBeforeLookingForAKey) {
  GetTime(ClockReading);
  scripted::AdvanceTime(3000);
  scripted::PushKey('x');
  RunMenu();
  EXPECT_EQ(PlayerSeconds, 3);
  EXPECT_EQ(ComputerSeconds, 0);
}

TEST_F(MenuTest, AnArrowClosesItAndItsScanCodeWaits) {
  scripted::PushArrow(KeyUp);
  RunMenu();
  EXPECT_TRUE(PanelBlack());
  ASSERT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), KeyUp);
}

TEST_F(MenuTest, LevelWindowSwallowsEverythingButADigit) {
  int waits = 0;
  bool windowShown = false;
  WhenWaiting([&] {
    ++waits;
    if (waits == 1) Type("l");
    if (waits == 2) {
      windowShown =
          ShowsText(501, 295, "0-9 ?", 9, 3) && ShowsText(494, 130, "0    5 secs/move", 15, 1) &&
          ShowsText(494, 275, "9   30 mins/game", 15, 1) &&
          CountColour(481, 238, 634, 238, 7) == 154 && CountColour(480, 113, 480, 327, 14) == 215;
      Type("q\x1bxQ");
      scripted::PushArrow(KeyDown);
    }
    if (waits == 3) Type("5");
  });
  RunMenu();
  EXPECT_TRUE(windowShown);
  EXPECT_EQ(waits, 3);
  EXPECT_EQ(Level, 5);
  EXPECT_FALSE(QuitRequested);
  EXPECT_TRUE(PanelBlack());
  EXPECT_TRUE(ShowsText(10, 464, "LEVEL 5", 7));
}

TEST_F(MenuTest, LevelWindowShowsTheTimeOfEveryLevel) {
  struct Line {
    int16_t y;
    const char* text;
  };
  const Line lines[] = {{130, "0    5 secs/move"}, {145, "1   10 secs/move"},
                        {160, "2   30 secs/move"}, {175, "3   60 secs/move"},
                        {190, "4    2 mins/move"}, {205, "5    3 mins/move"},
                        {225, "6   20 days/move"}, {245, "7    5 mins/game"},
                        {260, "8   10 mins/game"}, {275, "9   30 mins/game"}};
  std::string missing;
  int waits = 0;
  WhenWaiting([&] {
    ++waits;
    if (waits == 1) Type("l");
    if (waits == 2) {
      for (const Line& line : lines)
        if (!ShowsText(494, line.y, line.text, 15, 1)) missing += std::string(line.text) + "; ";
      Type("3");
    }
  });
  RunMenu();
  EXPECT_EQ(waits, 2);
  EXPECT_EQ(missing, "");
  EXPECT_EQ(Level, 3);
}

TEST_F(MenuTest, ChoosingTheSameLevelRenewsTheLevelLine) {
  SetTextStyle(0, 0, 2);
  StatusLine.Assign("12. g1f3");
  DrawText(10, 464, StatusLine.view(), 7);
  Type("L1");
  RunMenu();
  EXPECT_EQ(Level, 1);
  EXPECT_TRUE(ShowsText(10, 464, "LEVEL 1", 7));
  EXPECT_EQ(CountColour(10 + 16 * 7, 464, 10 + 16 * 8 - 1, 479, 7), 0) << "old text left";
}

TEST_F(MenuTest, NewGameWithTheBoardTurnedKeepsIt) {
  PlayerIsWhite = WhiteAtBottom = false;
  DrawBoard();
  Board[4][7] = Empty;
  Type("n");
  RunMenu();
  EXPECT_FALSE(WhiteAtBottom);
  EXPECT_FALSE(PlayerIsWhite);
  EXPECT_EQ(CursorColumn, 4);
  EXPECT_EQ(CursorRow, 2);
  EXPECT_EQ(Board[4][7], -Pawn);
  EXPECT_TRUE(BoardShowsPosition());
  // h8, a dark square, in the lower left corner with a Black rook (outlined in colour 15).
  EXPECT_GT(CountColour(3, 388, 57, 442, 15), 0);
  EXPECT_GT(CountColour(3, 388, 57, 442, 6), 0);
  EXPECT_EQ(CountColour(3, 388, 57, 442, 7), 0);
}

// The game loop with the menu: the computer's moves and the turning board.
class MenuInGameTest : public MenuTest {
 protected:
  static bool MarkerShows(int16_t top, uint8_t colour) {
    return CountColour(474, top, 636, top, colour) == 163 &&
           CountColour(475, static_cast<int16_t>(top + 61), 635, static_cast<int16_t>(top + 61),
                       colour) == 161;
  }
};

TEST_F(MenuInGameTest, ComputeInTheFirstPositionMakesTheComputerOpen) {
  scripted::SetAdvancePerReading(1000);
  int waits = 0;
  bool userOnMoveAsBlack = false;
  WhenWaiting([&] {
    ++waits;
    if (waits == 1) {
      Type("c");
    } else {
      userOnMoveAsBlack = !WhiteToMove && !PlayerIsWhite && !WhiteAtBottom && MarkerShows(359, 2) &&
                          MarkerShows(29, 0) && BoardShowsPositionAndCursor();
      Type("\x1bq");
    }
  });
  scripted::PushKey(27);
  RunGameLoop();
  EXPECT_TRUE(userOnMoveAsBlack);
  EXPECT_EQ(MoveNumber, 1);
  EXPECT_EQ(GameLine.size(), 4);
  EXPECT_EQ(StatusLine.view().substr(0, 3), "1. ");
}

TEST_F(MenuInGameTest, WatcherModeTurnsTheBoardAfterEveryMove) {
  const char* moves[] = {"e2e4", "e7e5", "g1f3"};
  int waits = 0;
  std::vector<bool> bottom;
  bool computerDark = true;
  WhenWaiting([&] {
    ++waits;
    if (waits == 1) {
      Type("w");
      return;
    }
    bottom.push_back(WhiteAtBottom);
    computerDark = computerDark && MarkerShows(29, 0) && MarkerShows(359, 2);
    const int made = waits - 2;
    if (made < 3)
      Type(MoveKeys(position::MoveOf(moves[made])));
    else
      Type("\x1bq");
  });
  scripted::PushKey(27);
  RunGameLoop();
  EXPECT_EQ(bottom, (std::vector<bool>{true, false, true, false}));
  EXPECT_TRUE(computerDark);
  EXPECT_EQ(GameLine.view(), "e2e4e7e5g1f3");
  EXPECT_TRUE(WatcherMode);
}

// A menu that leaves watcher mode on ends the pass before the board turns; a position set up
// there is tested all the same, so that its moves are listed, or its mate shown, at once.
TEST_F(MenuInGameTest, InWatcherModeAPositionSetUpInTheMenuIsTestedAtOnce) {
  struct Case {
    const char* pieces;
    const char* side;
    const char* move;  // the user's move there; none when it is mate
  };
  for (const Case c :
       {Case{"Ke1 ke8 pa7", "b", "a7a5"}, Case{"Kh1 Pg2 Ph2 ra1 kh8", "w", nullptr}}) {
    SetupBoard(false);
    ResetSettings();
    DrawBoard();
    int waits = 0;
    bool tested = false;
    bool moved = false;
    WhenWaiting([&] {
      ++waits;
      if (waits == 1) {
        Type("w");
      } else if (waits == 2) {
        Type("\x1bS");
        Type(EditorKeys(c.pieces));
        Type(std::string("\x1b") + c.side);
      } else if (waits == 3 && c.move == nullptr) {
        tested = ShowsText(480, 215, "  Mate", 14);
        Type("x");
      } else if (waits == 3) {
        tested = RootMoveCount == 7;  // the Black king's five and the pawn's two
        for (int16_t k = 1; k <= RootMoveCount; ++k)
          tested = tested && Board[RootMoves[k].FromFile][RootMoves[k].FromRank] < 0;
        Type(MoveKeys(position::MoveOf(c.move)));
      } else {
        if (waits == 4 && c.move != nullptr)
          moved = Board[1][5] == -Pawn && WhiteToMove && PlayerIsWhite && WhiteAtBottom;
        Type("\x1bq");
      }
    });
    scripted::PushKey(27);
    RunGameLoop();
    EXPECT_TRUE(tested) << c.pieces;
    EXPECT_EQ(moved, c.move != nullptr) << c.pieces;
    WhenWaiting(nullptr);
  }
}

}  // namespace
