#pragma once

#include <cstdint>

// One byte per read: keys with a character give it (Enter 13, Esc 27, Tab 9, Space 32,
// Backspace 8, letters in the case typed, digits); a key without one gives 0 on one read and
// its scan code on the next (arrows 72 up, 80 down, 75 left, 77 right).

// The key test: true when a key is waiting; takes nothing. Cheap enough to call once per
// tried move of the search.
bool KeyPressed();

// Waits until a key is waiting and returns one byte. After CloseGraph it reads one key from the
// terminal the program was started from, and returns 0 at once when there is none.
uint8_t ReadKey();

// Gives the processor back for a few milliseconds (returning early when a key arrives), so
// that a polling wait stays idle; every loop that waits for a key calls it between polls.
void IdlePause();
