#pragma once

#include <cstdint>

// Passes of the game until the menu's QUIT: the user's or the computer's turn, the test for
// mate and stalemate, the loss on time, and in watcher mode the turn of the board.
void RunGameLoop();

// After a move: the mover's opponent's double step expires, the moves are listed, and a side
// with no legal move is mate or stalemate, which ends the game and starts the next one.
void AfterMoveTest();

// At the levels played per game: the side whose clock is over the limit has lost on time,
// which is shown until a key, then the menu opens.
void CheckLossOnTime(bool player);

// The turn markers around the two boxes, in black for the side not to move.
void ShowTurnMarkers(int16_t computerColour, int16_t playerColour);

inline bool Stalemate = false;
