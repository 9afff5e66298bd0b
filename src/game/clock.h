#pragma once

// Refreshes the player's clock (true) or the computer's (false) when the second of the time
// of day has changed, and counts one elapsed second for the running search. Leaves the text
// magnification at 2 and the current position where it was.
void UpdateClock(bool player);

// Sets both clocks to 0 min 0 sec without drawing: the next refresh erases the text shown.
void ZeroClocks();

// Erases both clock texts from the screen (as a new game or the editor does before resetting
// the clocks). Leaves the text magnification at 2.
void EraseClocks();
