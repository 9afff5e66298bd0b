#include "game/clock.h"

#include "engine/search_thread.h"
#include "model/clocks.h"
#include "model/game_state.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen_text.h"

namespace {

using ClockText = FixedText<24>;

struct GameClock {
  int16_t& minutes;
  int16_t& seconds;
  int16_t x;
  int16_t y;
  ClockText& shown;  // the text last drawn, so a reset between refreshes leaves no digits
};

ClockText PlayerClockText;
ClockText ComputerClockText;

GameClock ClockOf(bool player) {
  if (player) return {PlayerMinutes, PlayerSeconds, 483, 400, PlayerClockText};
  return {ComputerMinutes, ComputerSeconds, 483, 70, ComputerClockText};
}

// "12 min  7 sec".
ClockText TextOf(int16_t minutes, int16_t seconds) {
  ClockText text;
  text.AppendNumber(minutes);
  text.Append(" min  ");
  text.AppendNumber(seconds);
  text.Append(" sec");
  return text;
}

// Hidden while the human considers White's first move of a game.
int16_t ClockColour() {
  return MoveNumber == 0 && WhiteToMove == PlayerIsWhite ? ega::Black : ega::White;
}

}  // namespace

void UpdateClock(bool player) {
  const int16_t previous = ClockReading.Second;
  GetTime(ClockReading);
  if (ClockReading.Second == previous) {
    SetTextStyle(0, 0, 2);
    return;
  }
  int16_t passed = ClockReading.Second - previous;
  if (passed < 0) passed += 60;
  ++MainThread.ElapsedSeconds;
  const int16_t x = GetX();
  const int16_t y = GetY();
  GameClock clock = ClockOf(player);
  clock.seconds += passed;
  if (clock.seconds > 59) {
    ++clock.minutes;
    clock.seconds -= 60;
  }
  SetTextStyle(0, 0, 1);
  ReplaceText(clock.x, clock.y, clock.shown, TextOf(clock.minutes, clock.seconds), ClockColour());
  MoveTo(x, y);
  SetTextStyle(0, 0, 2);
}

void ZeroClocks() {
  PlayerMinutes = PlayerSeconds = ComputerMinutes = ComputerSeconds = 0;
}

void EraseClocks() {
  SetTextStyle(0, 0, 1);
  for (bool player : {true, false}) {
    GameClock clock = ClockOf(player);
    EraseText(clock.x, clock.y, clock.shown);
    clock.shown.Clear();
  }
  SetTextStyle(0, 0, 2);
}
