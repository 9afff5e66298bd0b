// The key mapping for the page's own thread, built on its own into keys.wasm: the page must
// decide during the key event whether the browser may act on the key, and hands the key's bytes
// to the program's worker.
#include <emscripten.h>

#include "platform/browser_keys.h"

namespace {

constexpr int TextSize = 32;
// The event's `key` and `code`, which the page writes here as UTF-8 ending in 0.
char Text[2][TextSize];

// The page's bit for a key the program owns, above the packed bytes.
constexpr int32_t Owned = 1 << 24;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* VarnKeyText() {
  return Text[0];
}

// The packed bytes of the key in VarnKeyText with the modifiers (bits: Shift, Ctrl, Alt, Meta),
// and Owned when the browser must not act on it.
EMSCRIPTEN_KEEPALIVE int32_t VarnKeyEvent(int modifiers) {
  Text[0][TextSize - 1] = Text[1][TextSize - 1] = 0;
  const BrowserKey key{Text[0],
                       Text[1],
                       (modifiers & 1) != 0,
                       (modifiers & 2) != 0,
                       (modifiers & 4) != 0,
                       (modifiers & 8) != 0};
  return PackKeyBytes(BytesOfBrowserKey(key)) | (ProgramOwnsBrowserKey(key) ? Owned : 0);
}
}
