#include "platform/browser_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "platform/backend.h"
#include "platform/browser_keys.h"
#include "platform/framebuffer.h"
#include "platform/keyboard.h"
#include "platform/system_services.h"
#include "platform/tone_shape.h"

// The page's side, in browser_library.js.
extern "C" {
bool varn_open_screen(const void* pixels, int width, int height);
void varn_close_screen();
void varn_present(int x, int y, int width, int height);
// Gives the browser its turn for `milliseconds` (-1: until woken), returning early when a key
// arrives if `wakeOnKey`.
void varn_wait(int milliseconds, bool wakeOnKey);
// Gives the browser its turn and comes back as soon as it has handled its events.
void varn_yield();
void varn_wake();
void varn_tone(int hertz, double level, double fadeSeconds);
void varn_tone_off(double fadeSeconds);
void varn_write(const char* text, int length);
void varn_show_notice();
}

namespace {

// The page stays responsive when the program gives the browser its turn this often while it
// computes, and shows changes at most this often.
constexpr double YieldInterval = 20;
constexpr double PresentInterval = 10;
// Every wake-up winds the program's stack down and up again and costs the browser a few
// milliseconds; a key ends the wait at once, and the wait ends when the second of the time of day
// changes, which is all the clocks show, so it can be long.
constexpr int IdleWait = 250;
// The browser's timers are not finer than this.
constexpr double ShortestTimer = 4;

// The screen converted to the canvas's RGBA bytes, which the page reads in place.
uint32_t Pixels[ScreenHeight][ScreenWidth];

// A tap on the exit notice: the key the read after the graphics gets.
constexpr uint8_t TapKey = KeyEnter;

class BrowserBackend final : public Backend {
 public:
  bool OpenDisplay() override {
    if (!varn_open_screen(Pixels, ScreenWidth, ScreenHeight)) {
      SetDisplayFailure("the page has no canvas to draw on");
      return false;
    }
    for (int i = 0; i < 16; ++i)
      colours_[i] = Palette[i].red | Palette[i].green << 8 | Palette[i].blue << 16 | 0xFF000000u;
    if (!listening_)
      emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &OnKeyDown);
    listening_ = true;
    open_ = true;
    Changed.AddAll();
    Present();
    return true;
  }

  void CloseDisplay() override {
    varn_tone_off(ToneFadeSeconds);
    varn_close_screen();
    open_ = false;
  }

  void Service() override {
    if (!open_) return;
    PresentWhenDue();
    if (emscripten_get_now() - lastYield_ >= YieldInterval) Yield();
  }

  void WaitForKey() override {
    Present();
    varn_wait(-1, true);
    lastYield_ = emscripten_get_now();
  }

  void Idle() override {
    PresentWhenDue();
    const int toNextSecond = 1001 - static_cast<int>(SystemMillisecondsOfDay() % 1000);
    varn_wait(std::min(IdleWait, toNextSecond), true);
    lastYield_ = emscripten_get_now();
  }

  bool ReadTerminalKey(uint8_t& key) override {
    if (open_) return false;
    terminalKey_ = -1;
    varn_show_notice();
    while (terminalKey_ < 0) varn_wait(-1, true);
    key = static_cast<uint8_t>(terminalKey_);
    return true;
  }

  int64_t MillisecondsOfDay() override { return SystemMillisecondsOfDay(); }
  void ToneOn(int16_t hertz) override { varn_tone(hertz, ToneLevel, ToneFadeSeconds); }
  void ToneOff() override { varn_tone_off(ToneFadeSeconds); }

  // Pauses shorter than the browser's timers (the title's sparkle pauses a millisecond a point)
  // add up until they make one the timers can keep; the total time is the same.
  void Pause(int16_t milliseconds) override {
    owedPause_ += milliseconds;
    if (owedPause_ < ShortestTimer) return Service();
    const double end = emscripten_get_now() + owedPause_;
    owedPause_ = 0;
    for (;;) {
      Service();
      const double left = end - emscripten_get_now();
      if (left <= 0) return;
      if (left >= ShortestTimer) {
        PresentWhenDue();
        varn_wait(static_cast<int>(left), false);
        lastYield_ = emscripten_get_now();
      }
    }
  }

  void Write(std::string_view text) override {
    varn_write(text.data(), static_cast<int>(text.size()));
  }
  void Randomize() override { SeedFromTimeOfDay(); }
  bool PresetRandom(double&, double) override { return false; }

  void Tap() {
    if (!open_) terminalKey_ = TapKey;
    varn_wake();
  }

 private:
  static EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* self) {
    const BrowserKey key{event->key,          event->code,        event->shiftKey != 0,
                         event->ctrlKey != 0, event->altKey != 0, event->metaKey != 0};
    static_cast<BrowserBackend*>(self)->Handle(key);
    return ProgramOwnsBrowserKey(key);
  }

  void Handle(const BrowserKey& key) {
    const KeyBytes bytes = BytesOfBrowserKey(key);
    if (bytes.count == 0) return;
    if (open_) {
      for (int i = 0; i < bytes.count; ++i) key_queue::Add(bytes.bytes[i]);
    } else {
      terminalKey_ = bytes.bytes[0];
    }
    varn_wake();
  }

  void Yield() {
    varn_yield();
    lastYield_ = emscripten_get_now();
  }

  void PresentWhenDue() {
    if (!Changed.Empty() && emscripten_get_now() - lastPresent_ >= PresentInterval) Present();
  }

  void Present() {
    if (!open_ || Changed.Empty()) return;
    const ChangedArea area = Changed;
    Changed = {};
    lastPresent_ = emscripten_get_now();
    for (int y = area.top; y <= area.bottom; ++y)
      for (int x = area.left; x <= area.right; ++x) Pixels[y][x] = colours_[Framebuffer[y][x] & 15];
    varn_present(area.left, area.top, area.right - area.left + 1, area.bottom - area.top + 1);
  }

  uint32_t colours_[16] = {};
  bool open_ = false;
  bool listening_ = false;
  int terminalKey_ = -1;
  double lastYield_ = 0;
  double lastPresent_ = 0;
  double owedPause_ = 0;
};

BrowserBackend Browser;

}  // namespace

void UseBrowserBackend() {
  SetBackend(Browser);
}

// Called by the page when the exit notice is tapped.
extern "C" EMSCRIPTEN_KEEPALIVE void VarnTapNotice() {
  Browser.Tap();
}
