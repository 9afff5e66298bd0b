#pragma once

#include <cstdint>

#include "platform/keys/keyboard.h"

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
inline KeyBytes AltLetter(int letter) {
  // Scan codes of the letter keys, by position.
  static constexpr uint8_t letterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                  36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                  31, 20, 22, 47, 17, 45, 21, 44};
  if (letter < 0 || letter >= 26) return {};
  return Extended(letterScanCodes[letter]);
}
// Ctrl and a letter: the control character.
inline KeyBytes CtrlLetter(int letter) {
  return Character(static_cast<uint8_t>(letter + 1));
}
// F1 to F10 (1 to 10) and F12; nothing for F11, which the backends keep for full screen.
inline KeyBytes FunctionKey(int number) {
  if (number == 12) return Extended(KeyF12);
  if (number < 1 || number > 10) return {};
  return Extended(static_cast<uint8_t>(KeyF1 + number - 1));
}

}  // namespace key_bytes
