#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "../screen_start.h"
#include "../test_position.h"
#include "book/book.h"
#include "display/board_drawing.h"
#include "engine/root_search.h"
#include "engine/search_thread.h"
#include "game/board_view.h"
#include "game/clock.h"
#include "game/computer_turn.h"
#include "game/player_move.h"
#include "game/setup_board.h"
#include "model/clocks.h"
#include "model/game_state.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen_text.h"

// The game on the scripted backend with the graphics started and the settings of a fresh
// start: the user White at the bottom, level 1, beep on, score display off, a new game drawn.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scripted::Use();
    ResetSearchState();
    UpdateClockHook = UpdateClock;
    ASSERT_NO_FATAL_FAILURE(StartScreen());
    SetLineStyle(0, 0, 1);
    SetTextStyle(0, 0, 2);
    StatusLine.Clear();
    LoadBook();
    SetupBoard(false);
    scripted::SetKeyWaitHandler([this] { Refill(); });
  }

  void TearDown() override { scripted::SetKeyWaitHandler(nullptr); }

  // Keys the user types when the program next waits with none left: each call is one burst,
  // handed over whole (up to 200 keys a wait), so a later burst cannot be eaten by a search
  // the earlier one starts. When none is left, `whenDry` (if set) looks at the game and may
  // Type more.
  void Type(std::string_view keys) {
    for (size_t at = 0; at < keys.size(); at += 200) pending_.emplace_back(keys.substr(at, 200));
  }
  void WhenWaiting(std::function<void()> whenDry) { whenDry_ = std::move(whenDry); }

 private:
  void Refill() {
    if (pending_.empty() && whenDry_) whenDry_();
    if (pending_.empty()) return;
    for (const char key : pending_.front()) scripted::PushKey(static_cast<uint8_t>(key));
    pending_.pop_front();
  }

  std::deque<std::string> pending_;
  std::function<void()> whenDry_;
};

// Whether `text` stands at (x, y) in `colour` at magnification `size`: drawing it once more
// then changes no pixel. Colour 0 asks whether it has been erased.
inline bool ShowsText(int16_t x, int16_t y, std::string_view text, int16_t colour,
                      int16_t size = 2) {
  const int16_t savedColour = GetColor();
  const int16_t savedSize = GetTextSize();
  const int16_t width = static_cast<int16_t>(8 * size * text.size());
  const int16_t height = static_cast<int16_t>(8 * size);
  std::vector<uint8_t> before;
  for (int16_t dy = 0; dy < height; ++dy)
    for (int16_t dx = 0; dx < width; ++dx) before.push_back(GetPixel(x + dx, y + dy));
  SetTextStyle(0, 0, size);
  SetColor(colour);
  OutTextXY(x, y, text);
  bool unchanged = true;
  size_t i = 0;
  for (int16_t dy = 0; dy < height; ++dy)
    for (int16_t dx = 0; dx < width; ++dx, ++i)
      if (GetPixel(x + dx, y + dy) != before[i]) {
        unchanged = false;
        PutPixel(x + dx, y + dy, before[i]);
      }
  SetTextStyle(0, 0, savedSize);
  SetColor(savedColour);
  return unchanged;
}

// How many pixels of the rectangle have the colour.
inline int CountColour(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
  int count = 0;
  for (int16_t y = y1; y <= y2; ++y)
    for (int16_t x = x1; x <= x2; ++x) count += GetPixel(x, y) == colour;
  return count;
}

// Whether the board square shows exactly `code` (0 for an empty square), with the cursor frame
// when `framed` and no frame or mark otherwise: drawing it so changes no pixel.
inline bool SquareShows(int16_t file, int16_t rank, PieceCode code, bool framed = false) {
  const DisplaySquare square = ToDisplay(file, rank);
  const int16_t x0 = static_cast<int16_t>(55 * (square.Column - 1) + 3);
  const int16_t y0 = static_cast<int16_t>(55 * (8 - square.Row) + 3);
  std::vector<uint8_t> before;
  for (int16_t y = y0; y < y0 + 55; ++y)
    for (int16_t x = x0; x < x0 + 55; ++x) before.push_back(GetPixel(x, y));
  const PieceCode standing = Board[file][rank];
  const int16_t savedColour = GetColor();
  Board[file][rank] = code;
  DrawSquare(file, rank);
  if (framed) DrawCursorFrame(square.Column, square.Row, 14);
  Board[file][rank] = standing;
  bool unchanged = true;
  size_t i = 0;
  for (int16_t y = y0; y < y0 + 55; ++y)
    for (int16_t x = x0; x < x0 + 55; ++x, ++i)
      if (GetPixel(x, y) != before[i]) {
        unchanged = false;
        PutPixel(x, y, before[i]);
      }
  SetColor(savedColour);
  return unchanged;
}

// Whether every square of the board shows what Board holds, the cursor frame (when given, in
// display coordinates) around its square.
inline bool BoardShowsPosition(DisplaySquare cursor = {0, 0}) {
  for (int16_t file = 1; file <= 8; ++file)
    for (int16_t rank = 1; rank <= 8; ++rank) {
      const DisplaySquare square = ToDisplay(file, rank);
      const bool framed = square.Column == cursor.Column && square.Row == cursor.Row;
      if (!SquareShows(file, rank, Board[file][rank], framed)) return false;
    }
  return true;
}

// The board while the user chooses the piece to move.
inline bool BoardShowsPositionAndCursor() {
  return BoardShowsPosition({CursorColumn, CursorRow});
}

// The keys that take the cursor from `from` to `to`, one arrow (0 and a scan code) per square.
inline std::string CursorKeys(DisplaySquare from, DisplaySquare to) {
  std::string keys;
  for (int16_t row = from.Row; row < to.Row; ++row) keys += {'\0', static_cast<char>(KeyUp)};
  for (int16_t row = from.Row; row > to.Row; --row) keys += {'\0', static_cast<char>(KeyDown)};
  for (int16_t c = from.Column; c < to.Column; ++c) keys += {'\0', static_cast<char>(KeyRight)};
  for (int16_t c = from.Column; c > to.Column; --c) keys += {'\0', static_cast<char>(KeyLeft)};
  return keys;
}

// The keys with which the user makes `move`, the cursor starting where EnterPlayerMove puts it.
inline std::string MoveKeys(const Move& move) {
  const DisplaySquare start{CursorColumn, CursorRow};
  const DisplaySquare from = ToDisplay(move.FromFile, move.FromRank);
  const DisplaySquare to = ToDisplay(move.ToFile, move.ToRank);
  return CursorKeys(start, from) + "\r" + CursorKeys(from, to) + "\r";
}
