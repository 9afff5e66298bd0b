#include "platform/backends/window/window_keys.h"

#include <cstring>

#include "platform/keys/keyboard.h"

namespace {

using namespace key_bytes;

char Shifted(char c) {
  constexpr const char* plain = "1234567890-=[]\\;',./`";
  constexpr const char* shifted = "!@#$%^&*()_+{}|:\"<>?~";
  const char* at = std::strchr(plain, c);
  return at && c ? shifted[at - plain] : c;
}

// The keypad gives digits with Num Lock on and the cursor keys with it off.
bool KeypadBytes(const SDL_Keysym& key, KeyBytes& result) {
  struct KeypadKey {
    SDL_Scancode scancode;
    char digit;
    uint8_t scanCode;
  };
  static constexpr KeypadKey keys[] = {
      {SDL_SCANCODE_KP_1, '1', KeyEnd},         {SDL_SCANCODE_KP_2, '2', KeyDown},
      {SDL_SCANCODE_KP_3, '3', KeyPageDown},    {SDL_SCANCODE_KP_4, '4', KeyLeft},
      {SDL_SCANCODE_KP_5, '5', KeyCentre},      {SDL_SCANCODE_KP_6, '6', KeyRight},
      {SDL_SCANCODE_KP_7, '7', KeyHome},        {SDL_SCANCODE_KP_8, '8', KeyUp},
      {SDL_SCANCODE_KP_9, '9', KeyPageUp},      {SDL_SCANCODE_KP_0, '0', KeyInsert},
      {SDL_SCANCODE_KP_PERIOD, '.', KeyDelete},
  };
  for (const KeypadKey& k : keys)
    if (key.scancode == k.scancode) {
      result = (key.mod & KMOD_NUM) ? Character(k.digit) : Extended(k.scanCode);
      return true;
    }
  switch (key.scancode) {
    case SDL_SCANCODE_KP_ENTER:
      result = Character(KeyEnter);
      return true;
    case SDL_SCANCODE_KP_PLUS:
      result = Character('+');
      return true;
    case SDL_SCANCODE_KP_MINUS:
      result = Character('-');
      return true;
    case SDL_SCANCODE_KP_MULTIPLY:
      result = Character('*');
      return true;
    case SDL_SCANCODE_KP_DIVIDE:
      result = Character('/');
      return true;
    default:
      return false;
  }
}

bool ExtendedBytes(const SDL_Keysym& key, KeyBytes& result) {
  switch (key.sym) {
    case SDLK_UP:
      result = Extended(KeyUp);
      return true;
    case SDLK_DOWN:
      result = Extended(KeyDown);
      return true;
    case SDLK_LEFT:
      result = Extended(KeyLeft);
      return true;
    case SDLK_RIGHT:
      result = Extended(KeyRight);
      return true;
    case SDLK_HOME:
      result = Extended(KeyHome);
      return true;
    case SDLK_END:
      result = Extended(KeyEnd);
      return true;
    case SDLK_PAGEUP:
      result = Extended(KeyPageUp);
      return true;
    case SDLK_PAGEDOWN:
      result = Extended(KeyPageDown);
      return true;
    case SDLK_INSERT:
      result = Extended(KeyInsert);
      return true;
    case SDLK_DELETE:
      result = Extended(KeyDelete);
      return true;
    case SDLK_F12:
      result = FunctionKey(12);
      return true;
    default:
      break;
  }
  if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10) {
    result = FunctionKey(1 + (key.sym - SDLK_F1));
    return true;
  }
  return false;
}

}  // namespace

KeyBytes BytesOfKey(const SDL_Keysym& key) {
  KeyBytes result;
  if (KeypadBytes(key, result) || ExtendedBytes(key, result)) return result;
  const SDL_Keycode sym = key.sym;
  const bool shift = key.mod & KMOD_SHIFT;
  switch (sym) {
    case SDLK_RETURN:
      return Character(KeyEnter);
    case SDLK_ESCAPE:
      return Character(KeyEsc);
    case SDLK_BACKSPACE:
      return Character(KeyBackspace);
    case SDLK_TAB:
      return shift ? Extended(KeyBackTab) : Character(KeyTab);
    default:
      break;
  }
  if (sym >= SDLK_a && sym <= SDLK_z) {
    const int letter = sym - SDLK_a;
    if (key.mod & KMOD_ALT) return AltLetter(letter);
    if (key.mod & KMOD_CTRL) return CtrlLetter(letter);
    const bool capital = shift != static_cast<bool>(key.mod & KMOD_CAPS);
    return Character(static_cast<uint8_t>((capital ? 'A' : 'a') + letter));
  }
  if (sym >= SDLK_SPACE && sym < 127 && !(key.mod & (KMOD_ALT | KMOD_CTRL))) {
    const char c = static_cast<char>(sym);
    return Character(static_cast<uint8_t>(shift ? Shifted(c) : c));
  }
  return result;
}
