#include "display/figures.h"

#include "display/figure_outlines.h"
#include "display/square_origin.h"
#include "platform/graphics/graphics.h"

namespace {

// Outline, then the fills; the square must be freshly painted so that only the outline stops
// the fill. Leaves the pen as drawing colour, for the details drawn over the body.
PixelPoint DrawFigure(int16_t column, int16_t row, PieceCode piece) {
  const FigureDrawing& figure = FigureDrawingOf(piece);
  const PixelPoint corner = SquareOrigin(column, row);
  SetColor(figure.pen);
  DrawPolyline(corner.x + figure.start.dx, corner.y + figure.start.dy, figure.outline);
  SetFillStyle(1, figure.paint);
  for (const Offset& seed : figure.seeds) {
    FloodFill(corner.x + seed.dx, corner.y + seed.dy, figure.pen);
  }
  return corner;
}

// The five rings across the king's box, dy 38 for White and 39 for Black.
void DrawKingRings(PixelPoint corner, int16_t dy) {
  for (int16_t k = 0; k <= 4; ++k) Circle(corner.x + 15 + 6 * k, corner.y + dy, 3);
}

void DrawBishopSlash(PixelPoint corner) {
  Line(corner.x + 26, corner.y + 25, corner.x + 33, corner.y + 18);
}

}  // namespace

void DrawWhiteKing(int16_t column, int16_t row) {
  DrawKingRings(DrawFigure(column, row, King), 38);
}
void DrawBlackKing(int16_t column, int16_t row) {
  DrawKingRings(DrawFigure(column, row, -King), 39);
}
void DrawWhiteQueen(int16_t column, int16_t row) {
  DrawFigure(column, row, Queen);
}
void DrawBlackQueen(int16_t column, int16_t row) {
  DrawFigure(column, row, -Queen);
}
void DrawWhiteRook(int16_t column, int16_t row) {
  DrawFigure(column, row, Rook);
}
void DrawBlackRook(int16_t column, int16_t row) {
  DrawFigure(column, row, -Rook);
}
void DrawWhiteBishop(int16_t column, int16_t row) {
  DrawBishopSlash(DrawFigure(column, row, Bishop));
}
void DrawBlackBishop(int16_t column, int16_t row) {
  DrawBishopSlash(DrawFigure(column, row, -Bishop));
}
void DrawWhiteKnight(int16_t column, int16_t row) {
  DrawFigure(column, row, Knight);
}
void DrawBlackKnight(int16_t column, int16_t row) {
  DrawFigure(column, row, -Knight);
}
void DrawWhitePawn(int16_t column, int16_t row) {
  DrawFigure(column, row, Pawn);
}
void DrawBlackPawn(int16_t column, int16_t row) {
  DrawFigure(column, row, -Pawn);
}
