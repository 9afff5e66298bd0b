#include "platform/backends/browser/browser_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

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
// Posts the rectangle x, y, width, height of `pixels` (`stride` a row), of which the page paints
// the `count` rectangles in `dirty`, four int32 each, relative to it.
void varn_present(const void* pixels, int stride, int x, int y, int width, int height,
                  const void* dirty, int count);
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

// The screen converted to the canvas's RGBA bytes, as the page shows it.
uint32_t Pixels[ScreenHeight][ScreenWidth];

// The page repaints only the pixels that changed, in tiles: the title's sparkle puts points far
// apart (and mirrored), whose bounding box would be most of the screen.
constexpr int Tile = 32;
constexpr int TilesAcross = ScreenWidth / Tile;
constexpr int TilesDown = ScreenHeight / Tile;

// The rectangles of a present: the changed pixels of each run of changed tiles along a row of
// tiles, at most every other tile; as x, y, width, height.
int32_t Dirty[TilesDown * ((TilesAcross + 1) / 2)][4];

class BrowserBackend final : public Backend {
 public:
  bool OpenDisplay() override {
    for (int i = 0; i < 16; ++i)
      colours_[i] = Palette[i].red | Palette[i].green << 8 | Palette[i].blue << 16 | 0xFF000000u;
    varn_open_screen(ScreenWidth, ScreenHeight);
    std::memset(Pixels, 0, sizeof Pixels);  // a new canvas: every pixel to paint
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
    ChangedArea all;
    int count = 0;
    for (int tileTop = area.top / Tile * Tile; tileTop <= area.bottom; tileTop += Tile) {
      ChangedArea run;
      for (int tileLeft = area.left / Tile * Tile; tileLeft <= area.right; tileLeft += Tile) {
        const ChangedArea tile =
            Repaint(std::max<int>(tileLeft, area.left), std::max<int>(tileTop, area.top),
                    std::min<int>(tileLeft + Tile - 1, area.right),
                    std::min<int>(tileTop + Tile - 1, area.bottom));
        if (!tile.Empty()) {
          run.Add(tile.left, tile.top);
          run.Add(tile.right, tile.bottom);
          if (tileLeft + Tile <= area.right) continue;
        }
        if (run.Empty()) continue;
        all.Add(run.left, run.top);
        all.Add(run.right, run.bottom);
        Dirty[count][0] = run.left;
        Dirty[count][1] = run.top;
        Dirty[count][2] = run.right - run.left + 1;
        Dirty[count][3] = run.bottom - run.top + 1;
        ++count;
        run = {};
      }
    }
    if (count == 0) return;
    for (int i = 0; i < count; ++i) {
      Dirty[i][0] -= all.left;
      Dirty[i][1] -= all.top;
    }
    varn_present(Pixels, ScreenWidth, all.left, all.top, all.right - all.left + 1,
                 all.bottom - all.top + 1, Dirty, count);
  }

  // Converts the pixels from left, top to right, bottom that changed, giving their bounds.
  ChangedArea Repaint(int left, int top, int right, int bottom) {
    ChangedArea changed;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        const uint32_t colour = colours_[Framebuffer[y][x] & 15];
        if (Pixels[y][x] == colour) continue;
        Pixels[y][x] = colour;
        changed.Add(x, y);
      }
    }
    return changed;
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
