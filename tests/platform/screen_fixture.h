#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>

#include "../screen_start.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "platform/graphics/graphics.h"

// A started graphics screen under the scripted backend, with helpers to read it back.
class ScreenTest : public ::testing::Test {
 protected:
  using Snapshot = std::array<uint8_t, ScreenWidth * ScreenHeight>;

  void SetUp() override {
    scripted::Use();
    ASSERT_NO_FATAL_FAILURE(StartScreen());
  }

  static Snapshot Take() {
    Snapshot pixels{};
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) pixels[y * ScreenWidth + x] = GetPixel(x, y);
    return pixels;
  }

  static int Count(const std::function<bool(int x, int y, uint8_t colour)>& match) {
    int count = 0;
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) count += match(x, y, GetPixel(x, y));
    return count;
  }

  static int CountColour(uint8_t colour) {
    return Count([colour](int, int, uint8_t c) { return c == colour; });
  }
};
