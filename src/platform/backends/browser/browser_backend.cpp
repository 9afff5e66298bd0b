#include "platform/backends/browser/browser_backend.h"

#include <emscripten.h>

#include "platform/backend.h"
#include "platform/backends/browser/browser_keys.h"
#include "platform/backends/system_services.h"
#include "platform/backends/tone_shape.h"
#include "platform/graphics/framebuffer.h"
#include "platform/keys/keyboard.h"

// The worker's side, in browser_library.js.
extern "C" {
void varn_open_screen(int width, int height);
void varn_close_screen();
void varn_present(const void* pixels, int stride, int x, int y, int width, int height);
int32_t varn_next_key();
// Blocks for `milliseconds` (-1: until a key), returning early when a key arrives if `wakeOnKey`.
void varn_wait(int milliseconds, bool wakeOnKey);
void varn_tone(int hertz, double level, double fadeSeconds);
void varn_write(const char* text, int length);
void varn_show_notice();
}

namespace {

// While the program computes, changes are posted to the page at most this often; every wait
// posts them at once.
constexpr double PresentInterval = 20;
// Short pauses are taken together once they add up to this.
constexpr double PauseBatch = 40;

// The screen converted to the canvas's RGBA bytes.
uint32_t Pixels[ScreenHeight][ScreenWidth];

class BrowserBackend final : public Backend {
 public:
  bool OpenDisplay() override {
    for (int i = 0; i < 16; ++i)
      colours_[i] = Palette[i].red | Palette[i].green << 8 | Palette[i].blue << 16 | 0xFF000000u;
    varn_open_screen(ScreenWidth, ScreenHeight);
    open_ = true;
    Changed.AddAll();
    Present();
    return true;
  }

  void CloseDisplay() override {
    ToneOff();
    varn_close_screen();
    open_ = false;
  }

  void Service() override {
    if (!open_) return;
    TakeKeys();
    if (!Changed.Empty() && emscripten_get_now() - lastPresent_ >= PresentInterval) Present();
  }

  void WaitForKey() override {
    Present();
    varn_wait(-1, true);
    TakeKeys();
  }

  // A key ends the wait at once, and it ends when the second of the time of day changes, which
  // is all the clocks show.
  void Idle() override {
    Present();
    varn_wait(1001 - static_cast<int>(SystemMillisecondsOfDay() % 1000), true);
    TakeKeys();
  }

  bool ReadTerminalKey(uint8_t& key) override {
    if (open_) return false;
    while (varn_next_key() != 0) {
    }
    varn_show_notice();
    for (;;) {
      varn_wait(-1, true);
      if (const int32_t packed = varn_next_key()) {
        key = UnpackKeyBytes(packed).bytes[0];
        return true;
      }
    }
  }

  int64_t MillisecondsOfDay() override { return SystemMillisecondsOfDay(); }
  // A tone starts and ends after the pauses before it, so that it lasts as long as asked.
  void ToneOn(int16_t hertz) override {
    Settle();
    varn_tone(hertz, ToneLevel, ToneFadeSeconds);
  }
  void ToneOff() override {
    Settle();
    varn_tone(0, 0, ToneFadeSeconds);
  }

  // The title's sparkle pauses a millisecond a point: the pauses add up and are taken together,
  // with the screen as they leave it, once they come to PauseBatch, which keeps the pace while
  // the worker wakes and the page repaints far less often.
  void Pause(int16_t milliseconds) override {
    if (milliseconds > 0) owed_ += milliseconds;
    if (owed_ < PauseBatch) {
      Service();
      return;
    }
    Settle();
  }

  void Write(std::string_view text) override {
    varn_write(text.data(), static_cast<int>(text.size()));
  }
  void Randomize() override { SeedFromTimeOfDay(); }
  bool PresetRandom(double&, double) override { return false; }

 private:
  void Settle() {
    TakeKeys();
    Present();
    if (owed_ > 0) varn_wait(static_cast<int>(owed_), false);
    owed_ = 0;
  }

  void TakeKeys() {
    while (const int32_t packed = varn_next_key()) {
      const KeyBytes bytes = UnpackKeyBytes(packed);
      for (int i = 0; i < bytes.count; ++i) key_queue::Add(bytes.bytes[i]);
    }
  }

  void Present() {
    if (!open_ || Changed.Empty()) return;
    const ChangedArea area = Changed;
    Changed = {};
    lastPresent_ = emscripten_get_now();
    for (int y = area.top; y <= area.bottom; ++y)
      for (int x = area.left; x <= area.right; ++x) Pixels[y][x] = colours_[Framebuffer[y][x] & 15];
    varn_present(Pixels, ScreenWidth, area.left, area.top, area.right - area.left + 1,
                 area.bottom - area.top + 1);
  }

  uint32_t colours_[16] = {};
  bool open_ = false;
  double lastPresent_ = 0;
  double owed_ = 0;  // milliseconds of pauses not taken yet
};

BrowserBackend Browser;

}  // namespace

void UseBrowserBackend() {
  SetBackend(Browser);
}
