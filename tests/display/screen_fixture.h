#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>

#include "../screen_start.h"
#include "display/square_origin.h"
#include "model/game_state.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "platform/graphics/graphics.h"

// A started screen under the scripted backend, cleared to colour 0, with the initial position.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scripted::Use();
    ASSERT_NO_FATAL_FAILURE(StartScreen());
    ResetGameState();
    ResetSettings();
  }
};

// The 55 x 55 pixels of one display square, [dy][dx] from its top-left corner.
using SquarePixels = std::array<std::array<uint8_t, SquareSize>, SquareSize>;

inline SquarePixels ReadSquare(int16_t column, int16_t row) {
  const PixelPoint corner = SquareOrigin(column, row);
  SquarePixels pixels{};
  for (int dy = 0; dy < SquareSize; ++dy)
    for (int dx = 0; dx < SquareSize; ++dx) pixels[dy][dx] = GetPixel(corner.x + dx, corner.y + dy);
  return pixels;
}

// How far a pixel of a square lies inside its edge: 0 on the outermost ring.
inline int RingOf(int dx, int dy) {
  const int far = SquareSize - 1;
  return std::min(std::min(dx, dy), std::min(far - dx, far - dy));
}

struct PixelColour {
  int16_t x;
  int16_t y;
  uint8_t colour;
};

inline void ExpectPixels(std::initializer_list<PixelColour> pixels) {
  for (const PixelColour& pixel : pixels) {
    EXPECT_EQ(GetPixel(pixel.x, pixel.y), pixel.colour) << "at " << pixel.x << "," << pixel.y;
  }
}
