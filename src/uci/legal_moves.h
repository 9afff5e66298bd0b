#pragma once

#include "game/game_loop.h"

// Lists the legal moves of the side to move in RootMoves by the game loop's legality test;
// castling and en passant are not among them. The list search is never timed, so the test's
// time limit plays no part.
inline void ListLegalMoves() {
  RunLegalityTest(77);
}
