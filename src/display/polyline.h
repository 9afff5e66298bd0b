#pragma once

#include <cstdint>
#include <span>

#include "platform/graphics/graphics.h"

// A step of a relative polyline, or a point relative to a square's corner.
struct Offset {
  int16_t dx;
  int16_t dy;
};

// One continuous path of relative lines from (x, y) in the current colour.
inline void DrawPolyline(int16_t x, int16_t y, std::span<const Offset> steps) {
  MoveTo(x, y);
  for (const Offset& step : steps) LineRel(step.dx, step.dy);
}
