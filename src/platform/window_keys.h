#pragma once

#include <SDL.h>

#include <cstdint>

// The bytes one key press gives the program: one for a key with a character, 0 and the scan
// code for a key without one, none for keys the program cannot see (modifiers on their own).
struct KeyBytes {
  uint8_t bytes[2] = {};
  int count = 0;
};

KeyBytes BytesOfKey(const SDL_Keysym& key);
