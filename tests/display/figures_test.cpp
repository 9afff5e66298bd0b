#include "display/figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "display/board_drawing.h"
#include "display/figure_outlines.h"
#include "screen_fixture.h"

namespace {

using FigureProcedure = void (*)(int16_t, int16_t);

// Where each figure lies on its square, worked out by hand from its start point and outline:
// the smallest box holding every pixel that is no longer the square colour.
struct Extent {
  int left, top, right, bottom;
  bool operator==(const Extent&) const = default;
};

struct FigureCase {
  const char* name;
  PieceCode piece;
  FigureProcedure draw;
  Extent extent;
};

constexpr FigureCase AllFigures[] = {
    {"WhiteKing", King, DrawWhiteKing, {12, 9, 42, 45}},
    {"BlackKing", -King, DrawBlackKing, {12, 10, 42, 46}},
    {"WhiteQueen", Queen, DrawWhiteQueen, {12, 12, 42, 43}},
    {"BlackQueen", -Queen, DrawBlackQueen, {13, 12, 43, 43}},
    {"WhiteRook", Rook, DrawWhiteRook, {11, 12, 41, 45}},
    {"BlackRook", -Rook, DrawBlackRook, {11, 12, 41, 45}},
    {"WhiteBishop", Bishop, DrawWhiteBishop, {13, 9, 42, 43}},
    {"BlackBishop", -Bishop, DrawBlackBishop, {13, 9, 42, 43}},
    {"WhiteKnight", Knight, DrawWhiteKnight, {13, 7, 39, 43}},
    {"BlackKnight", -Knight, DrawBlackKnight, {13, 7, 39, 43}},
    {"WhitePawn", Pawn, DrawWhitePawn, {15, 16, 39, 43}},
    {"BlackPawn", -Pawn, DrawBlackPawn, {15, 16, 39, 43}},
};

std::ostream& operator<<(std::ostream& out, const Extent& box) {
  return out << "dx " << box.left << ".." << box.right << ", dy " << box.top << ".." << box.bottom;
}

void PrintTo(const FigureCase& figure, std::ostream* out) {
  *out << figure.name;
}

// The outline's corners relative to the square; the pen ends where it started (or one pixel
// left of it, which still closes the outline).
std::vector<Offset> OutlineCorners(const FigureDrawing& figure) {
  std::vector<Offset> corners{figure.start};
  for (const Offset& step : figure.outline) {
    const Offset& last = corners.back();
    corners.push_back(
        {static_cast<int16_t>(last.dx + step.dx), static_cast<int16_t>(last.dy + step.dy)});
  }
  return corners;
}

// Even-odd test of a pixel centre against the outline polygon.
bool InsideOutline(const std::vector<Offset>& corners, int px, int py) {
  bool inside = false;
  for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Offset a = corners[i];
    const Offset b = corners[j];
    if ((a.dy > py) == (b.dy > py)) continue;
    const double crossing = a.dx + double(py - a.dy) * (b.dx - a.dx) / (b.dy - a.dy);
    if (px < crossing) inside = !inside;
  }
  return inside;
}

class FigureTest : public ScreenTest,
                   public ::testing::WithParamInterface<std::tuple<FigureCase, int16_t>> {};

// On a dark (1, 1) and a light (2, 1) square: the figure covers exactly the box of its outline,
// the fill neither leaks nor leaves a gap inside the outline, and only the pen and paint colours
// are used.
TEST_P(FigureTest, FillsItsOutlineAndNothingElse) {
  const auto& [figureCase, column] = GetParam();
  const int16_t row = 1;
  const FigureDrawing& figure = FigureDrawingOf(figureCase.piece);
  const std::vector<Offset> corners = OutlineCorners(figure);
  const Offset end = corners.back();
  EXPECT_EQ(end.dy, figure.start.dy);
  EXPECT_GE(end.dx, figure.start.dx - 1);
  EXPECT_LE(end.dx, figure.start.dx);

  PaintSquare(column, row);
  figureCase.draw(column, row);
  const uint8_t square = SquareColour(column, row);
  const SquarePixels pixels = ReadSquare(column, row);
  int painted = 0;
  Extent covered{SquareSize, SquareSize, -1, -1};
  for (int dy = 0; dy < SquareSize; ++dy) {
    for (int dx = 0; dx < SquareSize; ++dx) {
      const uint8_t colour = pixels[dy][dx];
      const bool inBox = dx >= 11 && dx <= 43 && dy >= 7 && dy <= 46;
      if (!inBox) {
        EXPECT_EQ(colour, square) << "outside the box at " << dx << "," << dy;
      }
      if (InsideOutline(corners, dx, dy)) {
        EXPECT_NE(colour, square) << "left unfilled at " << dx << "," << dy;
      } else if (colour == figure.paint) {
        ADD_FAILURE() << "fill leaked to " << dx << "," << dy;
      }
      if (colour != square) {
        EXPECT_TRUE(colour == figure.pen || colour == figure.paint) << dx << "," << dy;
        covered = {std::min(covered.left, dx), std::min(covered.top, dy),
                   std::max(covered.right, dx), std::max(covered.bottom, dy)};
      }
      painted += colour == figure.paint;
    }
  }
  EXPECT_EQ(covered, figureCase.extent);
  EXPECT_GT(painted, 200);
  EXPECT_EQ(GetColor(), figure.pen);
}

INSTANTIATE_TEST_SUITE_P(AllFigures, FigureTest,
                         ::testing::Combine(::testing::ValuesIn(AllFigures),
                                            ::testing::Values<int16_t>(1, 2)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == 1 ? "OnDark" : "OnLight");
                         });

// The Black figure is the White one in swapped colours, moved by the given offset.
struct PairCase {
  FigureProcedure white;
  FigureProcedure black;
  int shiftX;
  int shiftY;
};

class FigurePairTest : public ScreenTest {};

TEST_F(FigurePairTest, BlackFigureIsWhiteFigureWithSwappedColours) {
  const PairCase pairs[] = {
      {DrawWhiteKing, DrawBlackKing, 0, 1},     {DrawWhiteQueen, DrawBlackQueen, 1, 0},
      {DrawWhiteRook, DrawBlackRook, 0, 0},     {DrawWhiteBishop, DrawBlackBishop, 0, 0},
      {DrawWhiteKnight, DrawBlackKnight, 0, 0}, {DrawWhitePawn, DrawBlackPawn, 0, 0},
  };
  for (const PairCase& pair : pairs) {
    PaintSquare(1, 1);
    pair.white(1, 1);
    PaintSquare(3, 1);
    pair.black(3, 1);
    const SquarePixels white = ReadSquare(1, 1);
    const SquarePixels black = ReadSquare(3, 1);
    int mismatches = 0;
    for (int dy = 0; dy + pair.shiftY < SquareSize; ++dy) {
      for (int dx = 0; dx + pair.shiftX < SquareSize; ++dx) {
        const uint8_t w = white[dy][dx];
        const uint8_t swapped = w == 0 ? 15 : w == 15 ? 0 : w;
        mismatches += black[dy + pair.shiftY][dx + pair.shiftX] != swapped;
      }
    }
    EXPECT_EQ(mismatches, 0) << "pair " << (&pair - pairs);
  }
}

// Pixel cases at absolute screen positions, and the details drawn over the filled body.
TEST_F(ScreenTest, WhiteKingFirstLineInThePieceBox) {
  PaintSquare(PieceBoxFile, PieceBoxRank);
  DrawWhiteKing(PieceBoxFile, PieceBoxRank);
  for (int16_t y = 185; y <= 213; ++y) EXPECT_EQ(GetPixel(510, y), 0) << y;
  ExpectPixels({{510, 184, 7}, {509, 200, 7}, {511, 200, 15}});
}

TEST_F(ScreenTest, WhiteRookStartAndSeedOnA8) {
  PaintSquare(1, 8);
  DrawWhiteRook(1, 8);
  for (int16_t x = 17; x <= 22; ++x) EXPECT_EQ(GetPixel(x, 15), 0) << x;
  ExpectPixels({{17, 14, 7}, {16, 16, 0}, {15, 16, 7}, {33, 31, 15}, {18, 16, 15}});
}

TEST_F(ScreenTest, RingsAndSlashStayVisibleOnTheBody) {
  struct Detail {
    FigureProcedure draw;
    int16_t pen;
    int16_t paint;
    int16_t ringsDy;  // 0 for the bishop
  };
  const Detail details[] = {{DrawWhiteKing, 0, 15, 38},
                            {DrawBlackKing, 15, 0, 39},
                            {DrawWhiteBishop, 0, 15, 0},
                            {DrawBlackBishop, 15, 0, 0}};
  for (const Detail& detail : details) {
    PaintSquare(2, 2);
    detail.draw(2, 2);
    const SquarePixels pixels = ReadSquare(2, 2);
    if (detail.ringsDy != 0) {
      for (int k = 0; k <= 4; ++k) {
        const int dx = 15 + 6 * k;
        EXPECT_EQ(pixels[detail.ringsDy - 3][dx], detail.pen) << "ring " << k;
        EXPECT_EQ(pixels[detail.ringsDy + 3][dx], detail.pen) << "ring " << k;
        EXPECT_EQ(pixels[detail.ringsDy][dx - 3], detail.pen) << "ring " << k;
        EXPECT_EQ(pixels[detail.ringsDy][dx], detail.paint) << "ring " << k;
      }
    } else {
      for (int i = 0; i <= 7; ++i) EXPECT_EQ(pixels[25 - i][26 + i], detail.pen) << i;
      EXPECT_EQ(pixels[25][27], detail.paint);
    }
  }
}

}  // namespace
