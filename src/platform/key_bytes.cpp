#include "platform/key_bytes.h"

namespace key_bytes {

KeyBytes AltLetter(int letter) {
  // Scan codes of the letter keys, by position.
  static constexpr uint8_t letterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                  36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                  31, 20, 22, 47, 17, 45, 21, 44};
  if (letter < 0 || letter >= 26) return {};
  return Extended(letterScanCodes[letter]);
}

KeyBytes FunctionKey(int number) {
  if (number == 12) return Extended(KeyF12);
  if (number < 1 || number > 10) return {};
  return Extended(static_cast<uint8_t>(KeyF1 + number - 1));
}

}  // namespace key_bytes
