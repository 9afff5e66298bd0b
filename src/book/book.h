#pragma once

#include "model/game_state.h"

// The opening lines, each a string of move texts from the initial position, indexed from 1.
constexpr int GeneralBookLineCount = 301;
constexpr int BlackBookLineCount = 28;
constexpr int WhiteBookLineCount = 19;

using BookLine = FixedText<104>;
inline BookLine BookLines[GeneralBookLineCount + 1];
inline BookLine BookLinesBlack[BlackBookLineCount + 1];
inline BookLine BookLinesWhite[WhiteBookLineCount + 1];
inline bool BookActive = false;

// Fills the three tables with the stored lines, in their stored order.
void LoadBook();

// The next move of the first line that the game so far begins; the side tables only when no
// general line fits. False when none fits.
bool BookMove(bool computerIsWhite, Move& move);

// After a search: the book had no move, so from now on the computer searches. The book moves
// saved time, as if each had taken four seconds; at the levels timed per move that saving
// becomes the credit, which this search's own leftover would otherwise set, and so serves the
// next search.
void LeaveBook();

// Three passes of random exchanges over the general lines, done at every new game.
void ShuffleBook();
