#pragma once

#include <cstdint>
#include <span>

#include "display/polyline.h"
#include "model/board.h"

// How a figure is drawn on its square, all points relative to the square's top-left pixel:
// the outline from `start` in the pen colour, then a flood fill in the paint colour from each
// seed, bounded by the pen colour. White figures are outlined in black and filled with white, Black
// figures the other way round.
struct FigureDrawing {
  int16_t pen;
  int16_t paint;
  Offset start;
  std::span<const Offset> outline;
  std::span<const Offset> seeds;
};

// For a piece code 1..6 or -1..-6.
const FigureDrawing& FigureDrawingOf(PieceCode piece);
