#pragma once

#include <cstdint>

#include "platform/graphics/graphics.h"

// The one screen: palette indices, row by row. The graphics operations draw here and note what
// they changed; a backend shows it.
inline uint8_t Framebuffer[ScreenHeight][ScreenWidth] = {};

// The rectangle holding every pixel changed since the screen was last shown.
struct ChangedArea {
  int16_t left = ScreenWidth;
  int16_t top = ScreenHeight;
  int16_t right = -1;
  int16_t bottom = -1;

  bool Empty() const { return right < left; }
  void Add(int x, int y) {
    if (x < left) left = static_cast<int16_t>(x);
    if (x > right) right = static_cast<int16_t>(x);
    if (y < top) top = static_cast<int16_t>(y);
    if (y > bottom) bottom = static_cast<int16_t>(y);
  }
  void AddAll() { *this = {0, 0, ScreenWidth - 1, ScreenHeight - 1}; }
};

inline ChangedArea Changed;

struct Rgb {
  uint8_t red, green, blue;
};

// The standard 16-colour EGA/VGA palette.
inline constexpr Rgb Palette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// Graphics state back to what the program finds before it starts the graphics.
void ResetGraphics();
