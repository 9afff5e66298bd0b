#pragma once

#include <cstdint>

// Lists the legal moves of the side to move in RootMoves, as the game does after every move;
// castling and en passant are not among them. The result is the list search's score, beyond
// 24000 either way when there is no legal move.
int16_t ListLegalMoves();
