#include "model/board.h"

void LayOutInitialPosition() {
  for (PieceCode& cell : Board.cells) cell = OffBoard;
  static constexpr PieceCode kBackRank[9] = {0,    Rook,   Knight, Bishop, Queen,
                                             King, Bishop, Knight, Rook};
  for (int file = 1; file <= 8; ++file) {
    Board[file][1] = kBackRank[file];
    Board[file][2] = Pawn;
    for (int rank = 3; rank <= 6; ++rank) Board[file][rank] = Empty;
    Board[file][7] = -Pawn;
    Board[file][8] = static_cast<PieceCode>(-kBackRank[file]);
  }
}
