#pragma once

#include <cstdint>

#include "platform/keyboard.h"

// The bytes one key press gives the program: one for a key with a character, 0 and the scan
// code for a key without one, none for keys the program cannot see (modifiers on their own).
// Shared by the backends that turn a system's key events into these bytes.
struct KeyBytes {
  uint8_t bytes[2] = {};
  int count = 0;
};

namespace key_bytes {

inline KeyBytes Character(uint8_t c) {
  return {{c, 0}, 1};
}
inline KeyBytes Extended(uint8_t scanCode) {
  return {{KeyExtended, scanCode}, 2};
}

// Alt and a letter (0 for a, 25 for z): the letter key's scan code.
KeyBytes AltLetter(int letter);
// Ctrl and a letter: the control character.
inline KeyBytes CtrlLetter(int letter) {
  return Character(static_cast<uint8_t>(letter + 1));
}
// F1 to F10 (1 to 10) and F12; nothing for F11, which the backends keep for full screen.
KeyBytes FunctionKey(int number);

}  // namespace key_bytes
