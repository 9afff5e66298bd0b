#pragma once

#include <cstdint>

// The user makes one move of the side to move with the cursor keys and Enter: the piece's
// square, then its destination. Returns after a legal move (the other side is then to move) or,
// with LastKey KeyEsc, after Esc while the piece was being chosen.
void EnterPlayerMove();

// Where the cursor starts, in display coordinates: set by a new game and the editor, then the
// destination of the user's last move.
inline int16_t CursorColumn = 5;
inline int16_t CursorRow = 2;
