#include "game/menu.h"

#include "display/board_drawing.h"
#include "game/clock.h"
#include "game/computer_turn.h"
#include "game/setup_board.h"
#include "game/status_line.h"
#include "model/game_state.h"
#include "model/levels.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen_text.h"
#include "platform/keys/keyboard.h"

namespace {

constexpr const char* kMenuLetters[] = {"C", "N", "L", "V", "B", "S", "W", "Q"};
constexpr const char* kMenuLabels[] = {"  COMPUTE !",     "  NEW GAME",    "  CHANGE LEVEL",
                                       "  VIEW/HIDE SC.", "  BEEP ON/OFF", "  SETUP BOARD",
                                       "  WATCHER MODE",  "  QUIT"};

constexpr int16_t kLevelLineY[10] = {130, 145, 160, 175, 190, 205, 225, 245, 260, 275};
constexpr int16_t kLevelRules[] = {218, 238, 288};
constexpr const char* kLevelPrompt = "0-9 ?";

// A rectangle drawn as one path of relative lines from its top-left corner.
void DrawPathRectangle(int16_t x, int16_t y, int16_t width, int16_t height) {
  MoveTo(x, y);
  LineRel(width, 0);
  LineRel(0, height);
  LineRel(static_cast<int16_t>(-width), 0);
  LineRel(0, static_cast<int16_t>(-height));
}

void DrawMenu(int16_t frameColour, int16_t letterColour, int16_t labelColour) {
  SetColor(frameColour);
  DrawPathRectangle(480, 120, 155, 220);
  SetTextStyle(0, 0, 2);
  for (int16_t i = 0; i < 8; ++i)
    DrawText(490, static_cast<int16_t>(135 + 25 * i), kMenuLetters[i], letterColour);
  SetTextStyle(0, 0, 1);
  for (int16_t i = 0; i < 8; ++i)
    DrawText(505, static_cast<int16_t>(140 + 25 * i), kMenuLabels[i], labelColour);
}

// "0    5 secs/move": the level, then its time from the level table right-aligned in five
// characters, in minutes from two minutes on; the unlimited level shows its 20 days.
FixedText<16> LevelLineText(int16_t level) {
  int16_t amount = 20;
  const char* unit = " days/move";
  if (PlayedPerMove(level)) {
    const int16_t seconds = SecondsPerMove[level];
    amount = seconds < 120 ? seconds : static_cast<int16_t>(seconds / 60);
    unit = seconds < 120 ? " secs/move" : " mins/move";
  } else if (PlayedPerGame(level)) {
    amount = MinutesPerGame[level];
    unit = " mins/game";
  }
  FixedText<8> number;
  number.AppendNumber(amount);
  FixedText<16> text;
  text.AppendNumber(level);
  for (int16_t pad = number.size(); pad < 5; ++pad) text.Append(' ');
  text.Append(number.view());
  text.Append(unit);
  return text;
}

void DrawLevelWindow(bool shown) {
  SetTextStyle(0, 0, 1);
  for (int16_t level = 0; level <= 9; ++level)
    DrawText(494, kLevelLineY[level], LevelLineText(level).view(), shown ? ega::White : ega::Black);
  SetTextStyle(0, 0, 3);
  SetColor(shown ? ega::LightGray : ega::Black);
  for (const int16_t y : kLevelRules) Line(481, y, 634, y);
  SetColor(shown ? ega::Yellow : ega::Black);
  DrawPathRectangle(480, 113, 155, 214);
  DrawText(501, 295, kLevelPrompt, shown ? ega::LightBlue : ega::Black);
}

// The menu's waits refresh the player's clock before each look for a key, so the time since
// the last reading counts for the user even when a key is already waiting.
uint8_t AwaitMenuKey() {
  for (;;) {
    UpdateClock(true);
    if (KeyPressed()) return ReadKey();
    IdlePause();
  }
}

// There is no way out of the level window but a digit.
uint8_t AwaitDigit() {
  uint8_t key = 0;
  do key = AwaitMenuKey();
  while (key < '0' || key > '9');
  return key;
}

void ChangeLevel() {
  DrawLevelWindow(true);
  Level = static_cast<int16_t>(AwaitDigit() - '0');
  DrawLevelWindow(false);
  ShowLevelLine();
}

void ActOnChoice(uint8_t choice) {
  switch (choice | 0x20) {
    case 'q':
      QuitRequested = true;
      break;
    case 'b':
      BeepOn = !BeepOn;
      break;
    case 'v':
      ShowScore = !ShowScore;
      break;
    case 'l':
      ChangeLevel();
      break;
    case 'c':
      // The user takes the other colour, so the computer moves for the side to move.
      WhiteAtBottom = !WhiteAtBottom;
      PlayerIsWhite = !PlayerIsWhite;
      WatcherMode = false;
      DrawBoard();
      break;
    case 'w':
      WatcherMode = true;
      break;
    case 's':
      EraseStatusLine();
      SetupBoard(true);
      ShowLevelLine();
      break;
    case 'n':
      SetupBoard(false);
      ShowLevelLine();
      break;
    default:
      break;
  }
}

}  // namespace

void RunMenu() {
  EraseScoreLine();
  DrawMenu(ega::Yellow, ega::LightCyan, ega::LightGray);
  const uint8_t choice = AwaitMenuKey();
  DrawMenu(ega::Black, ega::Black, ega::Black);
  ActOnChoice(choice);
  SetTextStyle(0, 0, 2);
}
