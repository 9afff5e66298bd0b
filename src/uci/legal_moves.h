#pragma once

#include "engine/legality.h"

// Lists the legal moves of the side to move in RootMoves by the legality test; castling and en
// passant are not among them.
inline void ListLegalMoves() {
  RunLegalityTest(77);
}
