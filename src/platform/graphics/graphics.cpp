#include "platform/graphics/graphics.h"

#include <algorithm>
#include <bitset>

#include "platform/backend.h"
#include "platform/fixed_text.h"
#include "platform/graphics/font.h"
#include "platform/graphics/framebuffer.h"

const uint8_t EgaVgaDriver[] = {'V', 'A', 'R', 'N', ' ', 'E', 'G', 'A', '/', 'V', 'G', 'A', 0};

namespace {

constexpr int16_t DetectedDriver = 9;  // VGA
constexpr int16_t DetectedMode = 2;    // 640 x 480, 16 colours
constexpr int16_t MaxColour = 15;
constexpr int16_t MaxTextSize = 10;

bool DisplayOpen = false;
int16_t Result = GrOk;

// What the drawing operations use; InitGraph sets it to its defaults.
struct Pen {
  int16_t colour = MaxColour;
  int16_t fillColour = MaxColour;
  int16_t textSize = 1;
  int16_t x = 0;
  int16_t y = 0;
};

Pen State;

bool OnScreen(int x, int y) {
  return static_cast<unsigned>(x) < ScreenWidth && static_cast<unsigned>(y) < ScreenHeight;
}

// Drawing what is already there (erasing text that is hidden) leaves nothing to show.
void Plot(int x, int y, int16_t colour) {
  if (!OnScreen(x, y) || Framebuffer[y][x] == colour) return;
  Framebuffer[y][x] = static_cast<uint8_t>(colour);
  Changed.Add(x, y);
}

bool IsColour(int16_t colour) {
  return colour >= 0 && colour <= MaxColour;
}

// Bresenham's line, end points included.
void DrawLine(int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int stepX = x1 < x2 ? 1 : -1;
  const int stepY = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    Plot(x1, y1, State.colour);
    if (x1 == x2 && y1 == y2) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y1 += stepY;
    }
  }
}

bool OpenDisplay() {
  if (!DisplayOpen) DisplayOpen = ActiveBackend().OpenDisplay();
  if (!DisplayOpen) Result = GrNotDetected;
  return DisplayOpen;
}

void ClearScreen() {
  std::fill(&Framebuffer[0][0], &Framebuffer[0][0] + sizeof Framebuffer, uint8_t{0});
  Changed.AddAll();
}

}  // namespace

void ResetGraphics() {
  DisplayOpen = false;
  Result = GrOk;
  State = Pen{};
  ClearScreen();
}

int16_t RegisterBGIdriver(const void* driver) {
  if (driver != EgaVgaDriver) {
    Result = GrInvalidDriver;
    return Result;
  }
  return OpenDisplay() ? DetectedDriver : Result;
}

void InitGraph(int16_t& driver, int16_t& mode, const char*) {
  if (!OpenDisplay()) {
    driver = Result;
    return;
  }
  driver = DetectedDriver;
  mode = DetectedMode;
  State = Pen{};
  ClearScreen();
}

int16_t GraphResult() {
  const int16_t result = Result;
  Result = GrOk;
  return result;
}

const char* GraphErrorMsg(int16_t errorCode) {
  static FixedText<160> message;
  switch (errorCode) {
    case GrOk:
      return "No error";
    case GrNotDetected:
      message.Assign("no display could be opened");
      if (!DisplayFailure().empty()) {
        message.Append(": ");
        message.Append(DisplayFailure());
      }
      return message.c_str();
    case GrInvalidDriver:
      return "Invalid driver";
    default:
      return "Unknown graphics error";
  }
}

void CloseGraph() {
  if (!DisplayOpen) return;
  ActiveBackend().CloseDisplay();
  DisplayOpen = false;
}

void SetLineStyle(int16_t, uint16_t, int16_t) {}

void SetTextStyle(int16_t, int16_t, int16_t size) {
  State.textSize = std::clamp<int16_t>(size, 1, MaxTextSize);
}

void SetColor(int16_t colour) {
  if (IsColour(colour)) State.colour = colour;
}

void SetFillStyle(int16_t, int16_t colour) {
  if (IsColour(colour)) State.fillColour = colour;
}

void OutTextXY(int16_t x, int16_t y, std::string_view text) {
  const int size = State.textSize;
  int left = x;
  for (char c : text) {
    const uint8_t* rows = GlyphRows(c);
    for (int row = 0; row < 8; ++row)
      for (int column = 0; column < 8; ++column) {
        if (!(rows[row] & (0x80 >> column))) continue;
        for (int dy = 0; dy < size; ++dy)
          for (int dx = 0; dx < size; ++dx)
            Plot(left + column * size + dx, y + row * size + dy, State.colour);
      }
    left += 8 * size;
  }
}

void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  DrawLine(x1, y1, x2, y2);
}

void MoveTo(int16_t x, int16_t y) {
  State.x = x;
  State.y = y;
}

void LineRel(int16_t dx, int16_t dy) {
  const int16_t x = static_cast<int16_t>(State.x + dx);
  const int16_t y = static_cast<int16_t>(State.y + dy);
  DrawLine(State.x, State.y, x, y);
  MoveTo(x, y);
}

int16_t GetX() {
  return State.x;
}
int16_t GetY() {
  return State.y;
}

// The midpoint circle: one octant computed, all eight mirrored, so the outline is symmetric.
void Circle(int16_t x, int16_t y, int16_t radius) {
  if (radius < 0) return;
  int dx = radius;
  int dy = 0;
  int error = 1 - radius;
  while (dx >= dy) {
    for (int signX : {-1, 1})
      for (int signY : {-1, 1}) {
        Plot(x + signX * dx, y + signY * dy, State.colour);
        Plot(x + signX * dy, y + signY * dx, State.colour);
      }
    ++dy;
    if (error < 0) {
      error += 2 * dy + 1;
    } else {
      --dx;
      error += 2 * (dy - dx) + 1;
    }
  }
}

namespace {

// Scan-line fill state. Each pixel enters the seed stack at most once, so the stack never
// needs more entries than the screen has pixels.
std::bitset<ScreenWidth * ScreenHeight> Filled;
std::bitset<ScreenWidth * ScreenHeight> Queued;
int32_t Seeds[ScreenWidth * ScreenHeight];

int Index(int x, int y) {
  return y * ScreenWidth + x;
}

}  // namespace

void FloodFill(int16_t x, int16_t y, int16_t border) {
  if (!OnScreen(x, y) || Framebuffer[y][x] == border) return;
  Filled.reset();
  Queued.reset();
  int count = 0;
  auto open = [border](int px, int py) {
    return Framebuffer[py][px] != border && !Filled[Index(px, py)];
  };
  auto queueRunsOfRow = [&](int row, int left, int right) {
    if (row < 0 || row >= ScreenHeight) return;
    bool inRun = false;
    for (int px = left; px <= right; ++px) {
      const bool free = open(px, row);
      if (free && !inRun && !Queued[Index(px, row)]) {
        Queued.set(Index(px, row));
        Seeds[count++] = Index(px, row);
      }
      inRun = free;
    }
  };
  Queued.set(Index(x, y));
  Seeds[count++] = Index(x, y);
  while (count > 0) {
    const int seed = Seeds[--count];
    const int row = seed / ScreenWidth;
    int left = seed % ScreenWidth;
    if (!open(left, row)) continue;
    int right = left;
    while (left > 0 && open(left - 1, row)) --left;
    while (right < ScreenWidth - 1 && open(right + 1, row)) ++right;
    for (int px = left; px <= right; ++px) {
      Plot(px, row, State.fillColour);
      Filled.set(Index(px, row));
    }
    queueRunsOfRow(row - 1, left, right);
    queueRunsOfRow(row + 1, left, right);
  }
}

void PutPixel(int16_t x, int16_t y, int16_t colour) {
  if (!IsColour(colour)) return;
  Plot(x, y, colour);
}

void ClearDevice() {
  ClearScreen();
  MoveTo(0, 0);
}

uint8_t GetPixel(int16_t x, int16_t y) {
  return OnScreen(x, y) ? Framebuffer[y][x] : 0;
}
int16_t GetColor() {
  return State.colour;
}
int16_t GetTextSize() {
  return State.textSize;
}
