#pragma once

// With false: a new game from the initial position, the colours kept, the book shuffled and
// switched on. With true: the board editor on the current position, which ends with the user
// choosing the side to move and then playing it.
void SetupBoard(bool edit);
