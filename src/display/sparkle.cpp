#include <cmath>
#include <cstdint>

#include "display/title_screen.h"
#include "platform/graphics/graphics.h"
#include "platform/random.h"
#include "platform/speaker.h"

namespace {

constexpr int16_t MaxOrbitStep = 200;  // so at most 201 points
constexpr int16_t PointPause = 1;

int16_t Nearest(double value) {
  return static_cast<int16_t>(std::lround(value));
}

}  // namespace

// One orbit of z := z * z + c from z = c, drawn point by point together with its mirror image
// about x = 319.5, until it escapes or has run 201 steps.
void Sparkle() {
  const double cr = 1.2 * RandomFraction() - 1.5;
  const double ci = 1.8 * RandomFraction() - 0.9;
  double x = cr;
  double y = ci;
  int16_t step = -1;
  const int16_t scale = 30 + Random(220);
  const int16_t top = 30 + Random(290);
  const int16_t colour = ega::Blue + Random(15);
  do {
    const double nextX = x * x - y * y + cr;
    y = 2 * x * y + ci;
    x = nextX;
    ++step;
    const int16_t px = Nearest(x * scale);
    const int16_t py = Nearest(y * scale);
    PutPixel(scale + 60 + px, top + 50 + py, colour);
    PutPixel(579 - scale - px, top + 50 + py, colour);
    Delay(PointPause);
  } while (x * x + y * y <= 4 && step != MaxOrbitStep);
}
