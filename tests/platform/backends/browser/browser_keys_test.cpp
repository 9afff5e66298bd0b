#include "platform/backends/browser/browser_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A browser key event and what the program gets from it: the same bytes as from the desktop
// window's key, and whether the page keeps the browser from acting on it.
struct BrowserKeyCase {
  const char* name;
  BrowserKey key;
  std::vector<int> bytes;
  bool owned;
};

void PrintTo(const BrowserKeyCase& c, std::ostream* os) {
  *os << c.name;
}

class BrowserKeys : public ::testing::TestWithParam<BrowserKeyCase> {};

TEST_P(BrowserKeys, KeyEventsGiveTheWindowsBytes) {
  const BrowserKeyCase& c = GetParam();
  const KeyBytes bytes = BytesOfBrowserKey(c.key);
  EXPECT_EQ(std::vector<int>(bytes.bytes, bytes.bytes + bytes.count), c.bytes);
  EXPECT_EQ(ProgramOwnsBrowserKey(c.key), c.owned);
  const KeyBytes passed = UnpackKeyBytes(PackKeyBytes(bytes));
  EXPECT_EQ(std::vector<int>(passed.bytes, passed.bytes + passed.count), c.bytes);
  EXPECT_EQ(PackKeyBytes(bytes) == 0, c.bytes.empty());
}

constexpr bool S = true;  // the modifier is held

const BrowserKeyCase Cases[] = {
    {"Up", {"ArrowUp", "ArrowUp", 0, 0, 0, 0}, {0, 72}, true},
    {"Down", {"ArrowDown", "ArrowDown", 0, 0, 0, 0}, {0, 80}, true},
    {"Left", {"ArrowLeft", "ArrowLeft", 0, 0, 0, 0}, {0, 75}, true},
    {"Right", {"ArrowRight", "ArrowRight", 0, 0, 0, 0}, {0, 77}, true},
    {"Keypad8IsUp", {"ArrowUp", "Numpad8", 0, 0, 0, 0}, {0, 72}, true},
    {"Keypad5IsTheCentre", {"Clear", "Numpad5", 0, 0, 0, 0}, {0, 76}, true},
    {"Keypad8WithNumLock", {"8", "Numpad8", 0, 0, 0, 0}, {'8'}, true},
    {"KeypadEnter", {"Enter", "NumpadEnter", 0, 0, 0, 0}, {13}, true},
    {"Enter", {"Enter", "Enter", 0, 0, 0, 0}, {13}, true},
    {"Esc", {"Escape", "Escape", 0, 0, 0, 0}, {27}, true},
    {"Tab", {"Tab", "Tab", 0, 0, 0, 0}, {9}, true},
    {"ShiftTab", {"Tab", "Tab", S, 0, 0, 0}, {0, 15}, true},
    {"Space", {" ", "Space", 0, 0, 0, 0}, {32}, true},
    {"Backspace", {"Backspace", "Backspace", 0, 0, 0, 0}, {8}, true},
    {"Letter", {"q", "KeyQ", 0, 0, 0, 0}, {'q'}, true},
    {"ShiftLetter", {"Q", "KeyQ", S, 0, 0, 0}, {'Q'}, true},
    {"ShiftDigit", {"!", "Digit1", S, 0, 0, 0}, {'!'}, true},
    {"Digit", {"7", "Digit7", 0, 0, 0, 0}, {'7'}, true},
    {"Delete", {"Delete", "Delete", 0, 0, 0, 0}, {0, 83}, true},
    {"PageDown", {"PageDown", "PageDown", 0, 0, 0, 0}, {0, 81}, true},
    {"F1", {"F1", "F1", 0, 0, 0, 0}, {0, 59}, false},
    {"F10", {"F10", "F10", 0, 0, 0, 0}, {0, 68}, false},
    {"F12", {"F12", "F12", 0, 0, 0, 0}, {0, 134}, false},
    {"FullScreenKeyGivesNothing", {"F11", "F11", 0, 0, 0, 0}, {}, false},
    {"AltLetterByItsPlace", {"x", "KeyX", 0, 0, S, 0}, {0, 45}, false},
    {"CtrlLetter", {"c", "KeyC", 0, S, 0, 0}, {3}, false},
    {"CtrlDigitGivesNothing", {"1", "Digit1", 0, S, 0, 0}, {}, false},
    {"MetaLetterGivesNothing", {"c", "KeyC", 0, 0, 0, S}, {}, false},
    {"ShiftAlone", {"Shift", "ShiftLeft", S, 0, 0, 0}, {}, false},
    {"CharacterBeyondAscii", {"\xc3\xa9", "Digit2", 0, 0, 0, 0}, {}, false},
};

INSTANTIATE_TEST_SUITE_P(Keys, BrowserKeys, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
