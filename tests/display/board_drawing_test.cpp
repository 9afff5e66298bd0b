#include "display/board_drawing.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "display/figures.h"
#include "screen_fixture.h"

namespace {

using FigureProcedure = void (*)(int16_t, int16_t);

// What a square should show, drawn on a scratch square from the figure procedures themselves.
SquarePixels Expected(int16_t column, int16_t row, FigureProcedure figure) {
  PaintSquare(column, row);
  if (figure != nullptr) figure(column, row);
  return ReadSquare(column, row);
}

FigureProcedure FigureFor(PieceCode piece) {
  switch (piece) {
    case King:
      return DrawWhiteKing;
    case Queen:
      return DrawWhiteQueen;
    case Rook:
      return DrawWhiteRook;
    case Bishop:
      return DrawWhiteBishop;
    case Knight:
      return DrawWhiteKnight;
    case Pawn:
      return DrawWhitePawn;
    case -King:
      return DrawBlackKing;
    case -Queen:
      return DrawBlackQueen;
    case -Rook:
      return DrawBlackRook;
    case -Bishop:
      return DrawBlackBishop;
    case -Knight:
      return DrawBlackKnight;
    case -Pawn:
      return DrawBlackPawn;
    default:
      return nullptr;
  }
}

TEST_F(ScreenTest, EveryPieceCodeDrawsItsFigure) {
  ASSERT_EQ(SquareColour(4, 4), SquareColour(3, 5));  // the scratch square has the same colour
  for (PieceCode piece : {1, 2, 3, 4, 5, 6, -1, -2, -3, -4, -5, -6, 0, 7}) {
    const SquarePixels expected = Expected(4, 4, FigureFor(piece));
    Board[3][5] = piece;
    DrawSquare(3, 5);
    EXPECT_EQ(ReadSquare(3, 5), expected) << "piece " << piece;
  }
}

TEST_F(ScreenTest, TurnedBoardShowsA1InTheTopRightCorner) {
  WhiteAtBottom = false;
  const SquarePixels expected = Expected(2, 2, DrawWhiteRook);
  DrawSquare(1, 1);
  const SquarePixels shown = ReadSquare(8, 8);
  EXPECT_EQ(shown, expected);
  ExpectPixels({{388, 3, 6}, {442, 57, 6}, {387, 3, 0}, {443, 57, 0}, {388, 58, 0}, {3, 442, 0}});
}

TEST_F(ScreenTest, PieceBoxShowsItsCellOnALightSquare) {
  Board[PieceBoxFile][PieceBoxRank] = -Knight;
  const SquarePixels expected = Expected(1, 2, DrawBlackKnight);
  DrawSquare(PieceBoxFile, PieceBoxRank);
  EXPECT_EQ(ReadSquare(10, 5), expected);
  ExpectPixels({{498, 168, 7}, {552, 222, 7}, {497, 168, 0}, {553, 222, 0}, {552, 223, 0}});
}

TEST_F(ScreenTest, ClearPieceBoxBlanksExactlyTheBox) {
  SetColor(4);
  for (int16_t y = 160; y <= 230; ++y) Line(490, y, 560, y);
  ClearPieceBox();
  for (int16_t y = 160; y <= 230; ++y) {
    for (int16_t x = 490; x <= 560; ++x) {
      const bool inBox = x >= 498 && x <= 552 && y >= 168 && y <= 222;
      ASSERT_EQ(GetPixel(x, y), inBox ? 0 : 4) << x << "," << y;
    }
  }
}

// Both orientations: the frame, the uncovered gap inside it, and every square with its piece.
TEST_F(ScreenTest, DrawBoardShowsTheFrameAndEverySquare) {
  for (bool whiteAtBottom : {true, false}) {
    SCOPED_TRACE(whiteAtBottom);
    ClearDevice();
    WhiteAtBottom = whiteAtBottom;
    DrawBoard();
    for (int16_t i = 1; i <= 444; ++i) {
      ASSERT_EQ(GetPixel(i, 1), 7) << i;
      ASSERT_EQ(GetPixel(i, 444), 7) << i;
      ASSERT_EQ(GetPixel(1, i), 7) << i;
      ASSERT_EQ(GetPixel(444, i), 7) << i;
      if (i >= 2 && i <= 443) {
        ASSERT_EQ(GetPixel(i, 2), 0) << i;
        ASSERT_EQ(GetPixel(i, 443), 0) << i;
        ASSERT_EQ(GetPixel(2, i), 0) << i;
        ASSERT_EQ(GetPixel(443, i), 0) << i;
      }
    }
    EXPECT_EQ(GetPixel(0, 0), 0);
    EXPECT_EQ(GetPixel(445, 445), 0);
    // Each square is read first, then drawn over with what it should show.
    for (int16_t file = 1; file <= 8; ++file) {
      for (int16_t rank = 1; rank <= 8; ++rank) {
        const int16_t column = whiteAtBottom ? file : 9 - file;
        const int16_t row = whiteAtBottom ? rank : 9 - rank;
        const SquarePixels shown = ReadSquare(column, row);
        EXPECT_EQ(shown, Expected(column, row, FigureFor(Board[file][rank])))
            << "file " << file << " rank " << rank;
      }
    }
  }
}

std::vector<std::pair<int16_t, int16_t>> drawnSquares;

// Records the square and checks on the screen that it, and no later square, has been painted.
void RecordSquare(int16_t file, int16_t rank) {
  drawnSquares.push_back({file, rank});
  const PixelPoint corner = SquareOrigin(file, rank);
  EXPECT_EQ(GetPixel(corner.x, corner.y), SquareColour(file, rank)) << file << rank;
  const int16_t nextFile = file == 8 ? 1 : file + 1;
  const int16_t nextRank = file == 8 ? rank + 1 : rank;
  if (nextRank <= 8) {
    const PixelPoint next = SquareOrigin(nextFile, nextRank);
    EXPECT_EQ(GetPixel(next.x, next.y), 0) << nextFile << nextRank;
  }
}

TEST_F(ScreenTest, DrawBoardPaintsRankByRankFromA1) {
  drawnSquares.clear();
  BoardSquareDrawn = RecordSquare;
  DrawBoard();
  BoardSquareDrawn = nullptr;
  ASSERT_EQ(drawnSquares.size(), 64u);
  for (int i = 0; i < 64; ++i) {
    const std::pair<int16_t, int16_t> expected(i % 8 + 1, i / 8 + 1);
    EXPECT_EQ(drawnSquares[i], expected) << i;
  }
}

// The three frames: which rings of the square each one covers, and how each one goes again.
struct FrameCase {
  const char* name;
  void (*draw)(int16_t column, int16_t row);
  int innermostRing;
  int outermostRing;
  uint8_t colour;
};

const FrameCase Frames[] = {
    {"cursor", [](int16_t c, int16_t r) { DrawCursorFrame(c, r, 14); }, 0, 1, 14},
    {"pick", DrawPickFrame, 2, 4, 12},
    {"move marker", MarkSquare, 0, 2, 9},
};

TEST_F(ScreenTest, FramesCoverTheirRingsAndNothingElse) {
  for (const FrameCase& frame : Frames) {
    SCOPED_TRACE(frame.name);
    for (int16_t column : {5, 6}) {  // a dark and a light square
      Board[column][2] = column == 5 ? Queen : -Knight;
      DrawSquare(column, 2);
      const SquarePixels before = ReadSquare(column, 2);
      frame.draw(column, 2);
      const SquarePixels after = ReadSquare(column, 2);
      for (int dy = 0; dy < SquareSize; ++dy) {
        for (int dx = 0; dx < SquareSize; ++dx) {
          const int ring = RingOf(dx, dy);
          const bool onFrame = ring >= frame.innermostRing && ring <= frame.outermostRing;
          ASSERT_EQ(after[dy][dx], onFrame ? frame.colour : before[dy][dx]) << dx << "," << dy;
        }
      }
    }
  }
}

TEST_F(ScreenTest, ErasedCursorFrameRestoresTheSquareExactly) {
  for (int16_t column = 1; column <= 8; ++column) {
    for (int16_t row : {1, 2, 7, 8}) {  // every piece, on dark and light squares
      DrawSquare(column, row);
      const SquarePixels before = ReadSquare(column, row);
      DrawCursorFrame(column, row, 14);
      DrawCursorFrame(column, row, SquareColour(column, row));
      EXPECT_EQ(ReadSquare(column, row), before) << column << "," << row;
    }
  }
}

TEST_F(ScreenTest, PickFrameAndMarkerGoWithTheNextDrawing) {
  DrawSquare(7, 1);
  const SquarePixels before = ReadSquare(7, 1);
  DrawPickFrame(7, 1);
  MarkSquare(7, 1);
  DrawSquare(7, 1);
  EXPECT_EQ(ReadSquare(7, 1), before);
}

}  // namespace
