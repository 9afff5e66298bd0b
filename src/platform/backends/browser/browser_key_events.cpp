// The key mapping for the page's own thread, built on its own into keys.wasm: the page must
// decide during the key event whether the browser may act on the key, and hands the key's bytes
// to the program's worker.
#include <emscripten.h>

#include "platform/backends/browser/browser_keys.h"

namespace {

constexpr int TextSize = 32;
// The event's `key` (0) and `code` (1), which the page writes here as UTF-8 ending in 0, in
// the room up to the next.
char Text[3][TextSize];

BrowserKey KeyOf(int modifiers) {
  Text[0][TextSize - 1] = Text[1][TextSize - 1] = 0;
  return {Text[0],
          Text[1],
          (modifiers & 1) != 0,
          (modifiers & 2) != 0,
          (modifiers & 4) != 0,
          (modifiers & 8) != 0};
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* VarnKeyText(int which) {
  return Text[which];
}

// The packed bytes of the key in VarnKeyText with the modifiers (bits: Shift, Ctrl, Alt, Meta).
EMSCRIPTEN_KEEPALIVE int32_t VarnKeyBytes(int modifiers) {
  return PackKeyBytes(BytesOfBrowserKey(KeyOf(modifiers)));
}

// Whether the browser must not act on that key.
EMSCRIPTEN_KEEPALIVE bool VarnKeyOwned(int modifiers) {
  return ProgramOwnsBrowserKey(KeyOf(modifiers));
}
}
