#pragma once

// What the tests of the real program in a window share: an Xvfb of the test's own, keys typed
// with xdotool, the window read back as the 640 x 480 screen it scales up, and the reference
// drawings it is compared with, drawn here by the same graphics and board drawing.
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
#include "model/board.h"
#include "model/game_state.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics.h"

using Screen = std::vector<uint8_t>;  // palette indices, 640 x 480; 255 where none matches

// Where the 640 x 480 screen stands in the window's picture: the whole factor it is scaled up
// by, 0 when the window is smaller, and its top left corner.
struct ScreenPlacement {
  int scale;
  int left;
  int top;
};

inline ScreenPlacement PlacementIn(const WindowPicture& picture) {
  const int scale = std::min(picture.width / ScreenWidth, picture.height / ScreenHeight);
  return {scale, (picture.width - scale * ScreenWidth) / 2,
          (picture.height - scale * ScreenHeight) / 2};
}

// The window's picture brought back to the 640 x 480 screen it scales up.
inline bool ReadScreen(const std::string& display, Screen& screen) {
  WindowPicture picture;
  if (!ReadWindow(display.c_str(), "VARN 3", picture)) return false;
  const auto [scale, left, top] = PlacementIn(picture);
  if (scale < 1) return false;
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

inline uint8_t At(const Screen& screen, int x, int y) {
  return screen[y * ScreenWidth + x];
}

// The reference: what the program must show in a region, drawn here on a screen of our own
// (the headless backend's), cleared before each drawing.
inline void StartReference() {
  ASSERT_NO_FATAL_FAILURE(StartScreen());
  SetLineStyle(0, 0, 1);
}

// Pixels of the reference in the rectangle that differ on the screen.
inline int Differences(const Screen& screen, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) count += At(screen, x, y) != GetPixel(x, y);
  return count;
}

// Whether every glyph pixel of the text stands on the screen in that colour.
inline bool TextOnScreen(const Screen& screen, int16_t x, int16_t y, const char* text,
                         int16_t colour, int16_t size) {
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
inline int BoardDifferences(const Screen& screen, int16_t cursorColumn, int16_t cursorRow) {
  ClearDevice();
  DrawBoard();
  if (cursorColumn > 0) DrawCursorFrame(cursorColumn, cursorRow, 14);
  return Differences(screen, 0, 0, 444, 444);
}

inline int SquareDifferences(const Screen& screen, int16_t file, int16_t rank) {
  ClearDevice();
  DrawSquare(file, rank);
  const int x0 = 55 * (file - 1) + 3;
  const int y0 = 55 * (8 - rank) + 3;
  return Differences(screen, x0, y0, x0 + 54, y0 + 54);
}

inline int CountOnScreen(const Screen& screen, int x1, int y1, int x2, int y2, uint8_t colour) {
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) count += At(screen, x, y) == colour;
  return count;
}

// The title screen: "VARN 3" in one colour (the animation may recolour it).
inline bool ShowsTitle(const Screen& s) {
  for (int16_t colour = 1; colour < 16; ++colour)
    if (TextOnScreen(s, 250, 145, "VARN 3", colour, 3)) return true;
  return false;
}

// After the first key: the first position, White at the bottom, the cursor on e2, the user on
// move. The reference board is the new game's from then on.
inline bool ShowsFirstPosition(const Screen& s) {
  ResetGameState();
  ResetSettings();
  return BoardDifferences(s, 5, 2) == 0 && TextOnScreen(s, 10, 464, "LEVEL 1", 7, 2) &&
         TextOnScreen(s, 460, 370, "   Player", 3, 2) &&
         TextOnScreen(s, 460, 40, "  Computer", 3, 2) &&
         CountOnScreen(s, 473, 28, 637, 28, 7) == 165 &&
         CountOnScreen(s, 473, 422, 637, 422, 7) == 165 &&
         CountOnScreen(s, 474, 359, 636, 359, 2) == 163 &&
         CountOnScreen(s, 474, 29, 636, 29, 0) == 163;
}

class WindowTest : public ::testing::Test {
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

  // From the first position: e2e4 with Enter and the arrows; the computer answers from its book.
  void PlayE4(const char* stage) {
    Keys("Return Up Up Return");
    Board[5][2] = Empty;
    Board[5][4] = Pawn;
    Screen answered;
    ASSERT_TRUE(WaitFor(
        stage,
        [](const Screen& s) {
          int changed = 0;
          for (int16_t file = 1; file <= 8; ++file)
            for (int16_t rank = 5; rank <= 8; ++rank)
              changed += SquareDifferences(s, file, rank) > 0;
          return changed == 2 && SquareDifferences(s, 5, 2) == 0 &&
                 TextOnScreen(s, 10, 464, "1.  -  ", 7, 2) &&
                 CountOnScreen(s, 474, 359, 636, 359, 2) == 163;
        },
        answered));
    EXPECT_EQ(SquareDifferences(answered, 5, 3), 0);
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
