// VARN 3 as a user meets it: the real program in a window on an X server of the test's own,
// typed at with xdotool, its window read back from the server at every stage and compared with
// what must be there, drawn here by the same graphics and board drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../../platform/backends/window/x_server.h"
#include "../../screen_start.h"
#include "display/board_drawing.h"
#include "model/game_state.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics.h"
#include "program_process.h"

namespace {

using Screen = std::vector<uint8_t>;  // palette indices, 640 x 480; 255 where none matches

// The window's picture brought back to the 640 x 480 screen it scales up.
bool ReadScreen(const std::string& display, Screen& screen) {
  WindowPicture picture;
  if (!ReadWindow(display.c_str(), "VARN 3", picture)) return false;
  const int scale = std::min(picture.width / ScreenWidth, picture.height / ScreenHeight);
  if (scale < 1) return false;
  const int left = (picture.width - scale * ScreenWidth) / 2;
  const int top = (picture.height - scale * ScreenHeight) / 2;
  screen.assign(ScreenWidth * ScreenHeight, 255);
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) {
      const uint32_t rgb =
          picture.rgb[(top + y * scale + scale / 2) * picture.width + left + x * scale + scale / 2];
      for (uint8_t colour = 0; colour < 16; ++colour) {
        const Rgb& p = Palette[colour];
        if (rgb == (uint32_t{p.red} << 16 | uint32_t{p.green} << 8 | p.blue)) {
          screen[y * ScreenWidth + x] = colour;
          break;
        }
      }
    }
  return true;
}

uint8_t At(const Screen& screen, int x, int y) {
  return screen[y * ScreenWidth + x];
}

// The reference: what the program must show in a region, drawn here on a screen of our own
// (the headless backend's), cleared before each drawing.
void StartReference() {
  ASSERT_NO_FATAL_FAILURE(StartScreen());
  SetLineStyle(0, 0, 1);
}

// Pixels of the reference in the rectangle that differ on the screen.
int Differences(const Screen& screen, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) count += At(screen, x, y) != GetPixel(x, y);
  return count;
}

// Whether every glyph pixel of the text stands on the screen in that colour.
bool TextOnScreen(const Screen& screen, int16_t x, int16_t y, const char* text, int16_t colour,
                  int16_t size) {
  ClearDevice();
  SetTextStyle(0, 0, size);
  SetColor(15);
  OutTextXY(x, y, text);
  int glyphPixels = 0;
  for (int py = y; py < y + 8 * size && py < ScreenHeight; ++py)
    for (int px = x; px < ScreenWidth; ++px)
      if (GetPixel(px, py) == 15) {
        ++glyphPixels;
        if (At(screen, px, py) != colour) return false;
      }
  return glyphPixels > 0;
}

// The board region as DrawBoard draws the position, the cursor frame on (column, row).
int BoardDifferences(const Screen& screen, int16_t cursorColumn, int16_t cursorRow) {
  ClearDevice();
  DrawBoard();
  if (cursorColumn > 0) DrawCursorFrame(cursorColumn, cursorRow, 14);
  return Differences(screen, 0, 0, 444, 444);
}

int SquareDifferences(const Screen& screen, int16_t file, int16_t rank) {
  ClearDevice();
  DrawSquare(file, rank);
  const int x0 = 55 * (file - 1) + 3;
  const int y0 = 55 * (8 - rank) + 3;
  return Differences(screen, x0, y0, x0 + 54, y0 + 54);
}

int CountOnScreen(const Screen& screen, int x1, int y1, int x2, int y2, uint8_t colour) {
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) count += At(screen, x, y) == colour;
  return count;
}

// The framed lines of the exit notice on the terminal: 79 characters from * to *.
int NoticeLines(const std::string& output) {
  int lines = 0;
  size_t start = 0;
  for (size_t end; (end = output.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = output.substr(start, end - start);
    lines += line.size() == 79 && line.front() == '*' && line.back() == '*';
  }
  return lines;
}

class PlayInWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(xvfb_.Display().empty()) << "no Xvfb";
    ASSERT_NO_FATAL_FAILURE(StartReference());
    screens_ = std::string(VARN3_SCREENS) + "/";
    std::system(("mkdir -p " + screens_).c_str());
  }

  void Keys(const std::string& keys) {
    const std::string command =
        "DISPLAY=" + xvfb_.Display() + " xdotool mousemove 640 480 key --delay 60 " + keys;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // Reads the window until `ready` holds for it (within half a minute, a busy machine
  // included) and keeps the last picture read, in `screen` and as a file.
  bool WaitFor(const char* stage, const std::function<bool(const Screen&)>& ready, Screen& screen) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool done = false;
    while (!done && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      done = ReadScreen(xvfb_.Display(), screen) && ready(screen);
    }
    if (!screen.empty()) Keep(stage, screen);
    return done;
  }
  bool WaitFor(const char* stage, const std::function<bool(const Screen&)>& ready) {
    Screen screen;
    return WaitFor(stage, ready, screen);
  }

  // Written for people to look at, under the build folder.
  void Keep(const char* stage, const Screen& screen) {
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) Framebuffer[y][x] = At(screen, x, y) & 15;
    SaveScreenPng((screens_ + stage + ".png").c_str());
  }

  Xvfb xvfb_;
  std::string screens_;
};

TEST_F(PlayInWindow, TitleMovesMenuLevelEditorAndQuit) {
  ProgramProcess program(VARN3_PATH, xvfb_.Display());
  ASSERT_TRUE(program.Started());

  // The title screen: "VARN 3" in one colour (the animation may recolour it).
  ASSERT_TRUE(WaitFor("1-title", [](const Screen& s) {
    for (int16_t colour = 1; colour < 16; ++colour)
      if (TextOnScreen(s, 250, 145, "VARN 3", colour, 3)) return true;
    return false;
  }));

  // A key: the first position, White at the bottom, the cursor on e2, the user on move.
  Keys("space");
  ResetGameState();
  ResetSettings();
  ASSERT_TRUE(WaitFor("2-first-position", [](const Screen& s) {
    return BoardDifferences(s, 5, 2) == 0 && TextOnScreen(s, 10, 464, "LEVEL 1", 7, 2) &&
           TextOnScreen(s, 460, 370, "   Player", 3, 2) &&
           TextOnScreen(s, 460, 40, "  Computer", 3, 2) &&
           CountOnScreen(s, 473, 28, 637, 28, 7) == 165 &&
           CountOnScreen(s, 473, 422, 637, 422, 7) == 165 &&
           CountOnScreen(s, 474, 359, 636, 359, 2) == 163 &&
           CountOnScreen(s, 474, 29, 636, 29, 0) == 163;
  }));

  // e2e4 with Enter and the arrows; the computer answers from its book.
  Keys("Return Up Up Return");
  Board[5][2] = Empty;
  Board[5][4] = Pawn;
  Screen answered;
  ASSERT_TRUE(WaitFor(
      "3-computer-answered",
      [](const Screen& s) {
        int changed = 0;
        for (int16_t file = 1; file <= 8; ++file)
          for (int16_t rank = 5; rank <= 8; ++rank) changed += SquareDifferences(s, file, rank) > 0;
        return changed == 2 && SquareDifferences(s, 5, 2) == 0 &&
               TextOnScreen(s, 10, 464, "1.  -  ", 7, 2) &&
               CountOnScreen(s, 474, 359, 636, 359, 2) == 163;
      },
      answered));
  EXPECT_EQ(SquareDifferences(answered, 5, 3), 0);

  // Esc: the menu in its yellow rectangle.
  Keys("Escape");
  ASSERT_TRUE(WaitFor("4-menu", [](const Screen& s) {
    const char* letters[] = {"C", "N", "L", "V", "B", "S", "W", "Q"};
    const char* labels[] = {"  COMPUTE !",   "  NEW GAME",    "  CHANGE LEVEL", "  VIEW/HIDE SC.",
                            "  BEEP ON/OFF", "  SETUP BOARD", "  WATCHER MODE", "  QUIT"};
    bool texts = true;
    for (int16_t i = 0; i < 8; ++i)
      texts = texts &&
              TextOnScreen(s, 490, static_cast<int16_t>(135 + 25 * i), letters[i], 11, 2) &&
              TextOnScreen(s, 505, static_cast<int16_t>(140 + 25 * i), labels[i], 7, 1);
    return texts && CountOnScreen(s, 480, 120, 635, 120, 14) == 156 &&
           CountOnScreen(s, 635, 120, 635, 340, 14) == 221;
  }));

  // L: the level window; 0: level 0 on the level line, the window gone.
  Keys("l");
  ASSERT_TRUE(WaitFor("5-levels", [](const Screen& s) {
    return TextOnScreen(s, 501, 295, "0-9 ?", 9, 3) &&
           TextOnScreen(s, 494, 225, "6   20 days/move", 15, 1) &&
           TextOnScreen(s, 494, 275, "9   30 mins/game", 15, 1) &&
           CountOnScreen(s, 481, 288, 634, 288, 7) == 154 &&
           CountOnScreen(s, 480, 113, 635, 113, 14) == 156;
  }));
  Keys("0");
  ASSERT_TRUE(WaitFor("6-level-0", [](const Screen& s) {
    return TextOnScreen(s, 10, 464, "LEVEL 0", 7, 2) &&
           CountOnScreen(s, 460, 110, 637, 350, 0) == 178 * 241;
  }));

  // Esc, S: the editor with its frame, its texts and the White king in the piece box.
  Keys("Escape s");
  ASSERT_TRUE(WaitFor("7-editor", [](const Screen& s) {
    Board[10][5] = King;
    ClearDevice();
    DrawSquare(10, 5);
    Board[10][5] = OffBoard;
    return Differences(s, 498, 168, 552, 222) == 0 &&
           TextOnScreen(s, 490, 135, "ARROWS = Move", 15, 1) &&
           TextOnScreen(s, 470, 300, "SPACE = Empty square", 15, 1) &&
           TextOnScreen(s, 475, 250, "W/B = Piece colour", 15, 1) &&
           TextOnScreen(s, 490, 330, "ESC = COMPLETE!", 15, 1) &&
           CountOnScreen(s, 465, 350, 635, 350, 14) == 171 &&
           CountOnScreen(s, 0, 0, 444, 444, 14) > 0;  // the cursor frame on a8
  }));

  // Tab to the queen, Enter on a8, Esc: the question; W: White to move, the queen on a8.
  Keys("Tab Return Escape");
  ASSERT_TRUE(WaitFor("8-side-to-move", [](const Screen& s) {
    // The piece box is black again; the question crosses it.
    return TextOnScreen(s, 460, 200, "SIDE TO MOVE (B/W)?", 14, 1) &&
           CountOnScreen(s, 498, 168, 552, 199, 0) == 55 * 32 &&
           CountOnScreen(s, 498, 208, 552, 222, 0) == 55 * 15;
  }));
  Keys("w");
  Board[1][8] = Queen;
  ASSERT_TRUE(WaitFor("9-edited", [](const Screen& s) {
    return SquareDifferences(s, 1, 8) == 0 && TextOnScreen(s, 10, 464, "LEVEL 0", 7, 2) &&
           TextOnScreen(s, 460, 200, "SIDE TO MOVE (B/W)?", 0, 1);
  }));

  // Esc, Q: the window goes, the notice is on the terminal, and one key there ends it.
  Keys("Escape q");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (program.Output().find("* *\r\n\r\n") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(NoticeLines(program.Output()), 15) << program.Output();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(program.Running()) << "the program waits for a key on its terminal";
  program.TypeOnTerminal('x');
  int exitCode = -1;
  ASSERT_TRUE(program.WaitForExit(10, exitCode));
  EXPECT_EQ(exitCode, 0);
}

TEST(ProgramWithoutDisplay, FailsWithTheGraphicsMessage) {
  ProgramProcess program(VARN3_PATH, "");
  int exitCode = -1;
  ASSERT_TRUE(program.WaitForExit(20, exitCode));
  EXPECT_EQ(exitCode, 1);
  // The system's libraries may say something first; the program's own line is its last.
  const std::string& output = program.Output();
  const size_t line = output.rfind("EGA/VGA: ");
  ASSERT_NE(line, std::string::npos) << output;
  EXPECT_TRUE(line == 0 || output[line - 1] == '\n') << output;
  EXPECT_EQ(output.find("\r\n", line), output.size() - 2) << output;
  EXPECT_GT(output.size() - line, std::string("EGA/VGA: \r\n").size());
}

// Without a runtime folder either, the probe of a Wayland display has its own complaint; the
// user sees the program's line alone.
TEST(ProgramWithoutDisplay, SaysOnlyItsOwnLine) {
  ProgramProcess program(VARN3_PATH, "", {"XDG_RUNTIME_DIR"});
  int exitCode = -1;
  ASSERT_TRUE(program.WaitForExit(20, exitCode));
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(program.Output(), "EGA/VGA: no display could be opened: DISPLAY is not set\r\n");
}

}  // namespace
