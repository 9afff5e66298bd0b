#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "../screen_fixture.h"
#include "platform/graphics/font.h"
#include "platform/graphics/graphics.h"

namespace {

using Graphics = ScreenTest;

TEST_F(Graphics, StartsClearedWithDefaultsAndReportsBadDrivers) {
  EXPECT_EQ(CountColour(0), ScreenWidth * ScreenHeight);
  EXPECT_EQ(GetColor(), 15);
  EXPECT_EQ(GetTextSize(), 1);
  EXPECT_LT(RegisterBGIdriver("not a driver"), 0);
  const int16_t error = GraphResult();
  EXPECT_LT(error, 0);
  EXPECT_STRNE(GraphErrorMsg(error), GraphErrorMsg(GrOk));
  EXPECT_EQ(GraphResult(), GrOk) << "reading the result clears it";
}

struct LineCase {
  int x1, y1, x2, y2;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
}

class LineEnds : public ScreenTest, public ::testing::WithParamInterface<LineCase> {};

// Both end points drawn, one pixel per step along the major axis, each pixel touching the
// previous one, and nothing outside the box the line spans.
TEST_P(LineEnds, DrawsBothEndPointsAndAnUnbrokenPath) {
  const LineCase c = GetParam();
  SetColor(12);
  Line(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(GetPixel(c.x1, c.y1), 12);
  EXPECT_EQ(GetPixel(c.x2, c.y2), 12);
  const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
  EXPECT_EQ(CountColour(12), steps + 1);
  const auto [left, right] = std::minmax(c.x1, c.x2);
  const auto [top, bottom] = std::minmax(c.y1, c.y2);
  EXPECT_EQ(Count([&](int x, int y, uint8_t colour) {
              return colour == 12 && (x < left || x > right || y < top || y > bottom);
            }),
            0);
  // Every pixel but the end points has at least two lit neighbours: the path has no gap.
  EXPECT_EQ(Count([&](int x, int y, uint8_t colour) {
              if (colour != 12 || (x == c.x1 && y == c.y1) || (x == c.x2 && y == c.y2))
                return false;
              int neighbours = 0;
              for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                  neighbours += (dx || dy) && GetPixel(x + dx, y + dy) == 12;
              return neighbours < 2;
            }),
            0);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineEnds,
                         ::testing::Values(LineCase{10, 10, 10, 10}, LineCase{5, 20, 300, 20},
                                           LineCase{300, 40, 5, 40}, LineCase{50, 5, 50, 400},
                                           LineCase{20, 20, 120, 120}, LineCase{120, 20, 20, 120},
                                           LineCase{10, 300, 400, 337}, LineCase{200, 10, 187, 470},
                                           LineCase{639, 479, 0, 0}));

TEST_F(Graphics, LineRelDrawsFromTheCurrentPositionAndMovesIt) {
  MoveTo(100, 100);
  SetColor(14);
  const std::pair<int, int> steps[] = {{30, 0}, {0, 25}, {-30, -25}, {7, -40}};
  int x = 100;
  int y = 100;
  for (const auto& [dx, dy] : steps) {
    LineRel(dx, dy);
    x += dx;
    y += dy;
    EXPECT_EQ(GetX(), x);
    EXPECT_EQ(GetY(), y);
    EXPECT_EQ(GetPixel(x, y), 14);
  }
  EXPECT_EQ(GetPixel(115, 100), 14);
  EXPECT_EQ(GetPixel(130, 112), 14);
  // The other drawing operations leave the position alone.
  Line(0, 0, 50, 50);
  Circle(300, 300, 20);
  OutTextXY(400, 400, "text");
  FloodFill(500, 10, 14);
  EXPECT_EQ(GetX(), x);
  EXPECT_EQ(GetY(), y);
  ClearDevice();
  EXPECT_EQ(GetX(), 0);
  EXPECT_EQ(GetY(), 0);
}

// Coloured everywhere except under the glyphs of `text`, which stay black as on any screen
// where that text can be erased by redrawing it.
void PaintBackgroundAround(int16_t x, int16_t y, const std::string& text) {
  for (int py = 0; py < ScreenHeight; ++py)
    for (int px = 0; px < ScreenWidth; ++px) PutPixel(px, py, 1 + (px * 7 + py * 3) % 15);
  SetColor(0);
  OutTextXY(x, y, text);
}

TEST_F(Graphics, TextDrawnAndErasedLeavesTheBackgroundAsItWas) {
  const std::string text = "Mate in 3! g7-g8=Q {42}";
  for (int16_t size = 1; size <= 3; ++size) {
    SetTextStyle(0, 0, size);
    PaintBackgroundAround(3, 100, text);
    const Snapshot before = Take();
    SetColor(15);
    OutTextXY(3, 100, text);
    const Snapshot drawn = Take();
    int changed = 0;
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) {
      if (drawn[i] == before[i]) continue;
      ++changed;
      const int x = i % ScreenWidth;
      const int y = i / ScreenWidth;
      ASSERT_EQ(before[i], 0) << "only glyph pixels change, at " << x << "," << y;
      ASSERT_GE(y, 100);
      ASSERT_LT(y, 100 + 8 * size);
      ASSERT_LT(x, 3 + 8 * size * static_cast<int>(text.size()));
    }
    EXPECT_GT(changed, 0);
    SetColor(0);
    OutTextXY(3, 100, text);
    EXPECT_EQ(Take(), before) << "size " << size;
  }
}

class Magnified : public ScreenTest, public ::testing::WithParamInterface<int16_t> {};

// At magnification n each font pixel is an n x n block, and k characters cover 8nk x 8n.
TEST_P(Magnified, TextIsTheSizeOneTextScaledUp) {
  const int16_t n = GetParam();
  const std::string text = "Kg8@";
  SetTextStyle(0, 0, 1);
  OutTextXY(0, 0, text);
  SetTextStyle(0, 0, n);
  EXPECT_EQ(GetTextSize(), n);
  OutTextXY(100, 200, text);
  const int width = 8 * n * static_cast<int>(text.size());
  for (int y = 0; y < 8 * n; ++y)
    for (int x = 0; x < width; ++x)
      ASSERT_EQ(GetPixel(100 + x, 200 + y), GetPixel(x / n, y / n)) << x << "," << y;
  const int inside = Count([&](int x, int y, uint8_t colour) {
    return colour && x >= 100 && x < 100 + width && y >= 200 && y < 200 + 8 * n;
  });
  EXPECT_EQ(inside,
            n * n * Count([](int x, int y, uint8_t colour) { return colour && x < 32 && y < 8; }));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Magnified, ::testing::Values(1, 2, 3));

TEST(Font, EveryPrintableGlyphIsItsOwnAndKeepsItsRightColumnFree) {
  std::set<std::string> seen;
  for (int code = FirstGlyph; code <= LastGlyph; ++code) {
    const uint8_t* rows = GlyphRows(static_cast<char>(code));
    std::string pattern(reinterpret_cast<const char*>(rows), 8);
    EXPECT_TRUE(seen.insert(pattern).second) << "glyph of " << char(code) << " repeats another";
    int ink = 0;
    for (int row = 0; row < 8; ++row) {
      EXPECT_EQ(rows[row] & 1, 0) << "glyph of " << char(code) << " touches the next cell";
      ink += rows[row];
    }
    EXPECT_EQ(ink == 0, code == ' ') << char(code);
  }
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(GlyphRows('\t')), 8), std::string(8, '\0'));
}

TEST_F(Graphics, FloodFillStaysInsideAnOutlineOfDiagonalLines) {
  // A triangle with edges of several slopes: a 4-connected fill must not slip through the
  // corners where one line pixel only touches the next diagonally.
  SetColor(4);
  Line(320, 40, 560, 400);
  Line(560, 400, 90, 310);
  Line(90, 310, 320, 40);
  SetColor(9);  // a foreign colour inside is filled over too
  Line(300, 200, 340, 220);
  SetFillStyle(1, 2);
  FloodFill(320, 250, 4);
  EXPECT_EQ(GetPixel(0, 0), 0);
  EXPECT_EQ(GetPixel(600, 100), 0);
  EXPECT_EQ(GetPixel(320, 210), 2);
  SetFillStyle(1, 1);
  FloodFill(0, 0, 4);
  const int inside = CountColour(2);
  EXPECT_GT(inside, 50000);
  EXPECT_GT(CountColour(1), 100000);
  EXPECT_EQ(CountColour(9), 0);
  EXPECT_EQ(inside + CountColour(1) + CountColour(4), ScreenWidth * ScreenHeight);
  EXPECT_EQ(Count([](int x, int y, uint8_t colour) {
              return colour == 2 && (GetPixel(x + 1, y) == 1 || GetPixel(x, y + 1) == 1);
            }),
            0);
}

TEST_F(Graphics, FloodFillCoversAWindingRegionToTheScreenEdges) {
  // Walls every other column, open at the top and bottom by turns: one long serpentine path.
  SetColor(5);
  for (int x = 1; x < ScreenWidth; x += 2)
    Line(x, (x / 2) % 2 ? 0 : 1, x, (x / 2) % 2 ? ScreenHeight - 2 : ScreenHeight - 1);
  const int walls = CountColour(5);
  SetFillStyle(1, 3);
  FloodFill(0, 240, 5);
  EXPECT_EQ(CountColour(3), ScreenWidth * ScreenHeight - walls);
}

TEST_F(Graphics, FloodFillDoesNothingFromTheBorderOrOffScreen) {
  SetColor(6);
  Circle(200, 200, 50);
  const Snapshot before = Take();
  SetFillStyle(1, 10);
  FloodFill(250, 200, 6);
  FloodFill(-1, 200, 6);
  FloodFill(200, ScreenHeight, 6);
  EXPECT_EQ(Take(), before);
}

TEST_F(Graphics, CircleIsASymmetricRingThatHoldsAFill) {
  const int cx = 320, cy = 240, r = 37;
  SetColor(11);
  Circle(cx, cy, r);
  EXPECT_EQ(Count([&](int x, int y, uint8_t colour) {
              if (colour != 11) return false;
              const int dx = x - cx, dy = y - cy;
              const bool mirrored = GetPixel(cx - dx, cy + dy) == 11 &&
                                    GetPixel(cx + dx, cy - dy) == 11 &&
                                    GetPixel(cx + dy, cy + dx) == 11;
              return !mirrored || std::abs(std::hypot(dx, dy) - r) > 0.75;
            }),
            0);
  EXPECT_EQ(GetPixel(cx + r, cy), 11);
  EXPECT_EQ(GetPixel(cx, cy - r), 11);
  SetFillStyle(1, 13);
  FloodFill(cx, cy, 11);
  EXPECT_EQ(Count([&](int x, int y, uint8_t colour) {
              return colour == 13 && std::hypot(x - cx, y - cy) >= r;
            }),
            0);
  EXPECT_GT(CountColour(13), 4000);
}

struct ClipCase {
  const char* edge;
  int x1, y1, x2, y2;
  int visible;  // pixels of the line on the screen
};

void PrintTo(const ClipCase& c, std::ostream* os) {
  *os << c.edge;
}

class Clipping : public ScreenTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(Clipping, LinesCrossingAnEdgeDrawOnlyTheirVisiblePart) {
  const ClipCase c = GetParam();
  SetColor(7);
  Line(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(CountColour(7), c.visible) << c.edge;
}

INSTANTIATE_TEST_SUITE_P(Edges, Clipping,
                         ::testing::Values(ClipCase{"left", -100, 50, 99, 50, 100},
                                           ClipCase{"right", 600, 60, 900, 60, 40},
                                           ClipCase{"top", 70, -300, 70, 9, 10},
                                           ClipCase{"bottom", 80, 470, 80, 32000, 10},
                                           ClipCase{"across", -32000, 240, 32000, 240, 640}));

TEST_F(Graphics, EveryOperationClipsAtTheFourEdges) {
  for (const auto& [x, y] : {std::pair{-1, 0}, {ScreenWidth, 0}, {0, -1}, {0, ScreenHeight}})
    PutPixel(x, y, 15);
  EXPECT_EQ(CountColour(0), ScreenWidth * ScreenHeight);
  SetTextStyle(0, 0, 3);
  SetColor(15);
  // Text hanging over the right edge must not reappear at the left of the next rows.
  OutTextXY(630, 100, "WWW");
  OutTextXY(-20, 200, "WWW");
  OutTextXY(300, -10, "WWW");
  OutTextXY(300, 470, "WWW");
  Circle(0, 0, 30);
  Circle(639, 479, 30);
  EXPECT_EQ(
      Count([](int x, int y, uint8_t colour) { return colour && x < 20 && y >= 100 && y < 124; }),
      0);
  EXPECT_GT(
      Count([](int x, int y, uint8_t colour) { return colour && x >= 630 && y >= 100 && y < 124; }),
      0);
  EXPECT_GT(Count([](int x, int y, uint8_t colour) { return colour && x < 4 && y >= 200; }), 0);
  EXPECT_GT(Count([](int, int y, uint8_t colour) { return colour && y < 14; }), 0);
  EXPECT_GT(Count([](int, int y, uint8_t colour) { return colour && y >= 470; }), 0);
  EXPECT_EQ(GetPixel(30, 0), 15);
  EXPECT_EQ(GetPixel(609, 479), 15);
}

}  // namespace
