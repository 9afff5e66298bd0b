#pragma once

#include <cstdint>

#include "platform/keys/key_bytes.h"

// A browser key press as its event names it: `key` the character typed or the key's name
// ("ArrowUp", "Enter"), `code` the key's place on the keyboard ("KeyA", "Numpad2").
struct BrowserKey {
  const char* key;
  const char* code;
  bool shift, ctrl, alt, meta;
};

// The bytes the key gives the program, the same as the desktop window gives for it.
KeyBytes BytesOfBrowserKey(const BrowserKey& key);

// Whether the page keeps the browser from acting on the key (scrolling, moving the focus):
// every key that gives the program bytes, except where the browser's own shortcuts live
// (Ctrl, Alt, Meta and the function keys).
bool ProgramOwnsBrowserKey(const BrowserKey& key);

// A key's bytes as one number, which the page passes to the program's worker: the count in the
// low byte, then the bytes; 0 for none.
int32_t PackKeyBytes(const KeyBytes& bytes);
KeyBytes UnpackKeyBytes(int32_t packed);
