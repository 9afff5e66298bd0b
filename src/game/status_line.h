#pragma once

#include "model/move.h"

// The line at the bottom left, StatusLine: the last move made, or the level.

// "12. g1f3" after White's move, "12.  -  b8c6" after Black's, in board coordinates.
void ShowMoveLine(const Move& move, bool whiteMoved);

// "LEVEL " and the level digit.
void ShowLevelLine();

void EraseStatusLine();
