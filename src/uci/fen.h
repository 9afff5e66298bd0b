#pragma once

#include <string>
#include <string_view>

// Lays out the game state from the six fields of a FEN record (the two counters may be left
// out): board, side to move, castling records, the double step an en-passant square names and
// the move number. A position from a record is an edited one: no opening terms, no book, no
// recent moves, an empty game line. On a fault returns false with the fault named; the game
// state is then undefined and the caller restores it.
bool LoadFen(std::string_view record, std::string& fault);
