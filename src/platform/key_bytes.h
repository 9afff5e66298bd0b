#pragma once

#include <cstdint>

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
  return {{0, scanCode}, 2};
}

// Scan codes of the keys that have no character.
constexpr uint8_t Up = 72, Down = 80, Left = 75, Right = 77;
constexpr uint8_t Home = 71, End = 79, PageUp = 73, PageDown = 81, Insert = 82, Delete = 83;
constexpr uint8_t Centre = 76, BackTab = 15, FirstFunctionKey = 59, F12 = 134;

// Alt and a letter (0 for a, 25 for z): the letter key's scan code.
KeyBytes AltLetter(int letter);
// Ctrl and a letter: the control character.
inline KeyBytes CtrlLetter(int letter) {
  return Character(static_cast<uint8_t>(letter + 1));
}
// F1 to F10 (1 to 10) and F12; nothing for F11, which the backends keep for full screen.
KeyBytes FunctionKey(int number);

}  // namespace key_bytes
