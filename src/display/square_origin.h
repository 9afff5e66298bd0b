#pragma once

#include <cstdint>

// Screen pixel of a square's top-left corner: 55-pixel squares from (3, 3), display column 1..8
// from the left and row 1..8 from the bottom. Column 10, row 5 is the piece box.
struct PixelPoint {
  int16_t x;
  int16_t y;
};

constexpr int16_t SquareSize = 55;

constexpr PixelPoint SquareOrigin(int16_t column, int16_t row) {
  return {static_cast<int16_t>(SquareSize * (column - 1) + 3),
          static_cast<int16_t>(SquareSize * (8 - row) + 3)};
}
