#pragma once

#include <cstdint>

// Counts the move paths of `depth` plies from the current position through the engine's own
// legal moves (no castling, no en passant, promotion to a queen), tells the GUI the count
// below each root move in the order the engine generates them and returns the total.
int64_t RunPerft(int16_t depth);
