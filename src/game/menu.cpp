#include "game/menu.h"

#include "display/board_drawing.h"
#include "game/clock.h"
#include "game/computer_turn.h"
#include "game/setup_board.h"
#include "game/status_line.h"
#include "model/game_state.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/screen_text.h"

namespace {

constexpr const char* kMenuLetters[] = {"C", "N", "L", "V", "B", "S", "W", "Q"};
constexpr const char* kMenuLabels[] = {"  COMPUTE !",     "  NEW GAME",    "  CHANGE LEVEL",
                                       "  VIEW/HIDE SC.", "  BEEP ON/OFF", "  SETUP BOARD",
                                       "  WATCHER MODE",  "  QUIT"};

struct LevelLine {
  int16_t Y;
  const char* Text;
};
constexpr LevelLine kLevelLines[] = {{130, "0    5 secs/move"}, {145, "1   10 secs/move"},
                                     {160, "2   30 secs/move"}, {175, "3   60 secs/move"},
                                     {190, "4    2 mins/move"}, {205, "5    3 mins/move"},
                                     {225, "6   20 days/move"}, {245, "7    5 mins/game"},
                                     {260, "8   10 mins/game"}, {275, "9   30 mins/game"}};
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

void DrawLevelWindow(bool shown) {
  SetTextStyle(0, 0, 1);
  for (const LevelLine& line : kLevelLines)
    DrawText(494, line.Y, line.Text, shown ? ega::White : ega::Black);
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
