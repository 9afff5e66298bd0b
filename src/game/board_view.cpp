#include "game/board_view.h"

#include "display/board_drawing.h"

DisplaySquare ToDisplay(int16_t file, int16_t rank) {
  return {TurnedWithBoard(file), TurnedWithBoard(rank)};
}

Move MoveBetween(DisplaySquare from, DisplaySquare to) {
  // The mapping is its own inverse.
  const DisplaySquare fromSquare = ToDisplay(from.Column, from.Row);
  const DisplaySquare toSquare = ToDisplay(to.Column, to.Row);
  return {fromSquare.Column, fromSquare.Row, toSquare.Column, toSquare.Row};
}

void MoveCursorByKey(uint8_t key, DisplaySquare& cursor) {
  if (key == KeyUp && cursor.Row < 8) ++cursor.Row;
  if (key == KeyDown && cursor.Row > 1) --cursor.Row;
  if (key == KeyLeft && cursor.Column > 1) --cursor.Column;
  if (key == KeyRight && cursor.Column < 8) ++cursor.Column;
}

void DrawMadeMove(const Move& move, const GameMoveEffects& effects) {
  const DisplaySquare from = ToDisplay(move.FromFile, move.FromRank);
  PaintSquare(from.Column, from.Row);
  if (effects.RookJumped) {
    const DisplaySquare corner = ToDisplay(effects.RookFromFile, effects.RookRank);
    PaintSquare(corner.Column, corner.Row);
    DrawSquare(effects.RookToFile, effects.RookRank);
  }
  if (effects.EnPassant) {
    const DisplaySquare taken = ToDisplay(effects.CapturedFile, effects.CapturedRank);
    PaintSquare(taken.Column, taken.Row);
  }
  DrawSquare(move.ToFile, move.ToRank);
}
