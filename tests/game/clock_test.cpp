#include "game/clock.h"

#include <gtest/gtest.h>

#include <string>

#include "../screen_start.h"
#include "engine/root_search.h"
#include "engine/search_thread.h"
#include "model/clocks.h"
#include "model/game_state.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "platform/graphics/graphics.h"
#include "platform/timer.h"

namespace {

struct ClockCase {
  const char* name;
  bool player;
  int startSecond;           // the second of the time of day at the previous refresh
  int16_t minutes, seconds;  // the clock then
  int64_t wait;              // milliseconds until the next refresh
  bool humansFirstWhiteMove;
  int16_t expectedMinutes, expectedSeconds;
  int32_t expectedElapsed;
  bool shown;  // the new text is visible
};

void PrintTo(const ClockCase& c, std::ostream* os) {
  *os << c.name;
}

class GameClock : public ::testing::TestWithParam<ClockCase> {
 protected:
  void SetUp() override {
    scripted::Use();
    ASSERT_NO_FATAL_FAILURE(StartScreen());
    ResetSearchState();
    MoveNumber = 5;
  }

  static int16_t ClockY(bool player) { return player ? 400 : 70; }

  static std::string Region(bool player) {
    std::string pixels;
    for (int y = ClockY(player); y < ClockY(player) + 8; ++y)
      for (int x = 483; x < ScreenWidth; ++x) pixels += static_cast<char>(GetPixel(x, y));
    return pixels;
  }

  // The clock region as it looks with only `text` drawn there in white.
  static std::string RegionWith(bool player, const std::string& text) {
    const std::string saved = Region(player);
    SetTextStyle(0, 0, 1);
    SetColor(0);
    for (int y = ClockY(player); y < ClockY(player) + 8; ++y) Line(483, y, 639, y);
    SetColor(15);
    OutTextXY(483, ClockY(player), text);
    std::string expected = Region(player);
    for (int i = 0; i < static_cast<int>(saved.size()); ++i)
      PutPixel(483 + i % 157, ClockY(player) + i / 157, saved[i]);
    return expected;
  }
};

// Shows the clock at the given values, as the previous refresh left it.
void ShowClockAt(bool player, int startSecond, int16_t minutes, int16_t seconds) {
  scripted::SetTime(14, 30, startSecond);
  scripted::AdvanceTime(-1000);
  GetTime(ClockReading);
  int16_t& clockMinutes = player ? PlayerMinutes : ComputerMinutes;
  int16_t& clockSeconds = player ? PlayerSeconds : ComputerSeconds;
  clockMinutes = minutes;
  clockSeconds = static_cast<int16_t>(seconds - 1);
  scripted::AdvanceTime(1000);
  UpdateClock(player);
  MainThread.ElapsedSeconds = 0;
}

TEST_P(GameClock, RefreshCountsTheSecondsModuloSixty) {
  const ClockCase c = GetParam();
  ShowClockAt(c.player, c.startSecond, c.minutes, c.seconds);
  const std::string before = Region(c.player);
  if (c.humansFirstWhiteMove) {
    MoveNumber = 0;
    WhiteToMove = PlayerIsWhite = true;
  }
  scripted::AdvanceTime(c.wait);
  MoveTo(123, 45);
  SetTextStyle(0, 0, 3);
  SetColor(9);
  UpdateClock(c.player);

  EXPECT_EQ(c.player ? PlayerMinutes : ComputerMinutes, c.expectedMinutes);
  EXPECT_EQ(c.player ? PlayerSeconds : ComputerSeconds, c.expectedSeconds);
  EXPECT_EQ(c.player ? ComputerSeconds : PlayerSeconds, 0) << "the other clock is untouched";
  EXPECT_EQ(MainThread.ElapsedSeconds, c.expectedElapsed);
  EXPECT_EQ(GetTextSize(), 2);
  EXPECT_EQ(GetX(), 123);
  EXPECT_EQ(GetY(), 45);
  const std::string text =
      std::to_string(c.expectedMinutes) + " min  " + std::to_string(c.expectedSeconds) + " sec";
  if (c.expectedElapsed == 0) {
    EXPECT_EQ(Region(c.player), before) << "nothing drawn";
    EXPECT_EQ(GetColor(), 9);
  } else if (c.shown) {
    EXPECT_EQ(Region(c.player), RegionWith(c.player, text));
    EXPECT_EQ(GetColor(), 15);
  } else {
    EXPECT_EQ(Region(c.player), std::string(Region(c.player).size(), '\0'));
    EXPECT_EQ(GetColor(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameClock,
    ::testing::Values(
        ClockCase{"Wraps58To3", true, 58, 0, 57, 5000, false, 1, 2, 1, true},
        ClockCase{"SeventyFiveSecondsAddFifteen", false, 10, 3, 20, 75000, false, 3, 35, 1, true},
        ClockCase{"SixtySecondsAddNothing", true, 10, 3, 20, 60000, false, 3, 20, 0, false},
        ClockCase{"ThreeSecondsCountOneElapsed", false, 30, 12, 7, 3000, false, 12, 10, 1, true},
        ClockCase{"SameSecondDrawsNothing", true, 30, 0, 5, 900, false, 0, 5, 0, false},
        ClockCase{"MinutesHaveNoLimit", false, 59, 999, 59, 1000, false, 1000, 0, 1, true},
        ClockCase{"HiddenDuringHumansFirstMove", true, 20, 0, 4, 2000, true, 0, 6, 1, false},
        ClockCase{"HiddenForTheComputerClockToo", false, 20, 0, 4, 2000, true, 0, 6, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameClock, MidnightNeedsNoSpecialCase) {
  scripted::SetTime(23, 59, 59);
  GetTime(ClockReading);
  scripted::AdvanceTime(3000);
  UpdateClock(true);
  EXPECT_EQ(PlayerSeconds, 3);
  EXPECT_EQ(MainThread.ElapsedSeconds, 1);
}

TEST_F(GameClock, TheComputersTurnAtMoveZeroShowsTheClock) {
  MoveNumber = 0;
  PlayerIsWhite = false;
  WhiteToMove = true;
  ShowClockAt(false, 0, 0, 1);
  EXPECT_EQ(Region(false), RegionWith(false, "0 min  1 sec"));
}

TEST_F(GameClock, AResetBetweenRefreshesLeavesNoStaleDigits) {
  ShowClockAt(true, 0, 12, 47);
  PlayerMinutes = PlayerSeconds = 0;
  scripted::AdvanceTime(1000);
  UpdateClock(true);
  EXPECT_EQ(Region(true), RegionWith(true, "0 min  1 sec"));
  EraseClocks();
  EXPECT_EQ(Region(true), std::string(Region(true).size(), '\0'));
  EXPECT_EQ(GetTextSize(), 2);
}

}  // namespace
