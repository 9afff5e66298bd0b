#include "display/board_drawing.h"

#include "display/figures.h"
#include "display/polyline.h"
#include "display/square_origin.h"
#include "model/game_state.h"
#include "platform/graphics/graphics.h"

namespace {

constexpr int16_t FrameColour = ega::LightGray;
constexpr int16_t PickColour = ega::LightRed;
constexpr int16_t MoveMarkerColour = ega::LightBlue;

// Each frame is one polyline, every ring one pixel inside the one before.
constexpr Offset MarkerSpiral[] = {{54, 0},  {0, 54},  {-54, 0}, {0, -53}, {53, 0},  {0, 52},
                                   {-52, 0}, {0, -51}, {51, 0},  {0, 50},  {-50, 0}, {0, -49}};
constexpr Offset CursorRings[] = {{54, 0}, {0, 54}, {-54, 0}, {0, -53},
                                  {53, 0}, {0, 52}, {-52, 0}, {0, -53}};
constexpr Offset PickSpiral[] = {{50, 0},  {0, 50},  {-50, 0}, {0, -49}, {49, 0},  {0, 48},
                                 {-48, 0}, {0, -47}, {47, 0},  {0, 46},  {-46, 0}, {0, -45}};
constexpr Offset BoardFrame[] = {{0, 443}, {443, 0}, {0, -443}, {-443, 0}};

using FigureProcedure = void (*)(int16_t column, int16_t row);

// Indexed by piece code + 6.
constexpr FigureProcedure Figures[13] = {
    DrawBlackPawn,   DrawBlackKnight, DrawBlackBishop, DrawBlackRook,  DrawBlackQueen,
    DrawBlackKing,   nullptr,         DrawWhiteKing,   DrawWhiteQueen, DrawWhiteRook,
    DrawWhiteBishop, DrawWhiteKnight, DrawWhitePawn};

// Squares are filled with 55 horizontal lines in the current colour.
void FillSquare(PixelPoint corner) {
  for (int16_t y = corner.y; y < corner.y + SquareSize; ++y) {
    Line(corner.x, y, corner.x + SquareSize - 1, y);
  }
}

}  // namespace

void DrawBoard() {
  SetColor(FrameColour);
  DrawPolyline(1, 1, BoardFrame);
  for (int16_t rank = 1; rank <= 8; ++rank) {
    for (int16_t file = 1; file <= 8; ++file) {
      DrawSquare(file, rank);
      if (BoardSquareDrawn != nullptr) BoardSquareDrawn(file, rank);
    }
  }
}

void DrawSquare(int16_t file, int16_t rank) {
  const int16_t column = TurnedWithBoard(file);
  const int16_t row = TurnedWithBoard(rank);
  PaintSquare(column, row);
  const PieceCode piece = Board[file][rank];
  if (piece >= -Pawn && piece <= Pawn && piece != Empty) Figures[piece + 6](column, row);
}

void PaintSquare(int16_t column, int16_t row) {
  const PixelPoint corner = SquareOrigin(column, row);
  SetColor(SquareColour(column, row));
  MoveTo(corner.x, corner.y);
  FillSquare(corner);
}

void MarkSquare(int16_t column, int16_t row) {
  const PixelPoint corner = SquareOrigin(column, row);
  SetColor(MoveMarkerColour);
  DrawPolyline(corner.x, corner.y, MarkerSpiral);
}

void ClearPieceBox() {
  const PixelPoint corner = SquareOrigin(PieceBoxFile, PieceBoxRank);
  SetColor(ega::Black);
  FillSquare(corner);
}

void DrawCursorFrame(int16_t column, int16_t row, int16_t colour) {
  const PixelPoint corner = SquareOrigin(column, row);
  SetColor(colour);
  DrawPolyline(corner.x, corner.y, CursorRings);
}

void DrawPickFrame(int16_t column, int16_t row) {
  const PixelPoint corner = SquareOrigin(column, row);
  SetColor(PickColour);
  DrawPolyline(corner.x + 2, corner.y + 2, PickSpiral);
}
