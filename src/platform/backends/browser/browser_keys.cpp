#include "platform/backends/browser/browser_keys.h"

#include <cstring>

namespace {

using namespace key_bytes;

bool Is(const char* a, const char* b) {
  return std::strcmp(a, b) == 0;
}

// The named keys without a character; the keypad gives these names with Num Lock off.
bool NamedExtended(const char* name, KeyBytes& result) {
  struct Named {
    const char* name;
    uint8_t scanCode;
  };
  static constexpr Named keys[] = {
      {"ArrowUp", KeyUp},       {"ArrowDown", KeyDown},    {"ArrowLeft", KeyLeft},
      {"ArrowRight", KeyRight}, {"Home", KeyHome},         {"End", KeyEnd},
      {"PageUp", KeyPageUp},    {"PageDown", KeyPageDown}, {"Insert", KeyInsert},
      {"Delete", KeyDelete},    {"Clear", KeyCentre},
  };
  for (const Named& k : keys)
    if (Is(name, k.name)) {
      result = Extended(k.scanCode);
      return true;
    }
  return false;
}

// "F1" to "F12" as their number, 0 for any other name.
int FunctionKeyNumber(const char* name) {
  if (name[0] != 'F' || name[1] < '1' || name[1] > '9') return 0;
  if (name[2] == 0) return name[1] - '0';
  if (name[1] == '1' && name[2] >= '0' && name[2] <= '2' && name[3] == 0) return 10 + name[2] - '0';
  return 0;
}

// The letter of a "KeyA" to "KeyZ" code, 0 to 25; -1 for other codes.
int Letter(const char* code) {
  if (std::strncmp(code, "Key", 3) != 0 || code[3] < 'A' || code[3] > 'Z' || code[4] != 0)
    return -1;
  return code[3] - 'A';
}

}  // namespace

KeyBytes BytesOfBrowserKey(const BrowserKey& key) {
  KeyBytes result;
  if (NamedExtended(key.key, result)) return result;
  if (const int number = FunctionKeyNumber(key.key)) return FunctionKey(number);
  if (Is(key.key, "Enter")) return Character(KeyEnter);
  if (Is(key.key, "Escape")) return Character(KeyEsc);
  if (Is(key.key, "Backspace")) return Character(KeyBackspace);
  if (Is(key.key, "Tab")) return key.shift ? Extended(KeyBackTab) : Character(KeyTab);
  if (key.meta) return result;
  const int letter = Letter(key.code);
  if (letter >= 0 && key.alt) return AltLetter(letter);
  if (letter >= 0 && key.ctrl) return CtrlLetter(letter);
  // The character typed, Shift and Caps Lock already applied by the browser.
  const auto c = static_cast<unsigned char>(key.key[0]);
  if (c >= ' ' && c < 127 && key.key[1] == 0 && !key.alt && !key.ctrl) return Character(c);
  return result;
}

bool ProgramOwnsBrowserKey(const BrowserKey& key) {
  if (key.ctrl || key.alt || key.meta || FunctionKeyNumber(key.key)) return false;
  return BytesOfBrowserKey(key).count > 0;
}

int32_t PackKeyBytes(const KeyBytes& bytes) {
  return bytes.count | bytes.bytes[0] << 8 | bytes.bytes[1] << 16;
}

KeyBytes UnpackKeyBytes(int32_t packed) {
  KeyBytes result;
  result.count = packed & 0xFF;
  result.bytes[0] = static_cast<uint8_t>(packed >> 8);
  result.bytes[1] = static_cast<uint8_t>(packed >> 16);
  return result;
}
