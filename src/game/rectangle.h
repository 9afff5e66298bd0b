#pragma once

#include <cstdint>

#include "platform/graphics/graphics.h"

// The outline of the rectangle with corners (x1, y1) and (x2, y2) in the current colour.
inline void DrawRectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  Line(x1, y1, x2, y1);
  Line(x2, y1, x2, y2);
  Line(x2, y2, x1, y2);
  Line(x1, y2, x1, y1);
}
