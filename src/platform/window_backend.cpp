#include "platform/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/backend.h"
#include "platform/framebuffer.h"
#include "platform/keyboard.h"
#include "platform/square_wave.h"
#include "platform/system_services.h"
#include "platform/terminal_key.h"
#include "platform/window_keys.h"
#include "platform/x_errors.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* Title = "VARN 3";
constexpr int EventWaitMilliseconds = 10;
constexpr auto PresentInterval = std::chrono::milliseconds(10);
constexpr auto LongestSleep = std::chrono::milliseconds(5);

// SDL falls back to a driver without a screen when it finds no display; the program then runs
// with no window at all unless that driver was asked for.
bool IsUnaskedHeadlessDriver(const char* driver) {
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return !asked || SDL_strcasecmp(asked, driver) != 0;
}

// The largest whole factor at which the screen fits the desktop, at least 1.
int DesktopScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / ScreenWidth, usable.h / ScreenHeight));
}

class WindowBackend final : public Backend {
 public:
  bool OpenDisplay() override {
    IgnoreSendEventToClosedWindow();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail(SDL_GetError());
    if (IsUnaskedHeadlessDriver(SDL_GetCurrentVideoDriver()))
      return Fail(SDL_getenv("DISPLAY") ? "the display cannot be reached" : "DISPLAY is not set");
    const int scale = DesktopScale();
    window_ = SDL_CreateWindow(Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               ScreenWidth * scale, ScreenHeight * scale, SDL_WINDOW_RESIZABLE);
    if (!window_) return Fail(SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return Fail(SDL_GetError());
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 ScreenWidth, ScreenHeight);
    if (!texture_) return Fail(SDL_GetError());
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_StopTextInput();
    speaker_.Open();
    open_ = true;
    Present();
    return true;
  }

  void CloseDisplay() override {
    speaker_.Close();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    open_ = false;
    SDL_Quit();
  }

  void Service() override {
    if (!open_) return;
    SDL_PumpEvents();
    HandleQueuedEvents();
  }

  void WaitForKey() override { Idle(); }

  void Idle() override {
    if (!open_) return SleepMilliseconds(EventWaitMilliseconds);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, EventWaitMilliseconds)) Handle(event);
    HandleQueuedEvents();
  }

  bool ReadTerminalKey(uint8_t& key) override {
    if (open_) return false;
    key = ReadTerminalByte();
    return true;
  }

  int64_t MillisecondsOfDay() override { return SystemMillisecondsOfDay(); }
  void ToneOn(int16_t hertz) override { speaker_.Start(hertz); }
  void ToneOff() override { speaker_.Stop(); }

  // Keeps the window alive through long pauses.
  void Pause(int16_t milliseconds) override {
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
      Service();
      const auto left = end - Clock::now();
      if (left <= Clock::duration::zero()) return;
      std::this_thread::sleep_for(std::min<Clock::duration>(left, LongestSleep));
    }
  }

  void Write(std::string_view text) override { WriteStandardOutput(text); }
  void Randomize() override { SeedFromTimeOfDay(); }
  bool PresetRandom(double&, double) override { return false; }

 private:
  bool Fail(const char* reason) {
    SetDisplayFailure(reason);
    CloseDisplay();
    return false;
  }

  // The events already pumped, without pumping again; then the screen when it is due.
  void HandleQueuedEvents() {
    SDL_Event event;
    while (open_ && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
      Handle(event);
    if (open_ && (FramebufferChanged || exposed_) && Clock::now() - lastPresent_ >= PresentInterval)
      Present();
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        Quit();
        break;
      case SDL_KEYDOWN:
        HandleKey(event.key.keysym);
        break;
      case SDL_WINDOWEVENT:
        exposed_ = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        exposed_ = true;
        break;
      default:
        break;
    }
  }

  void HandleKey(const SDL_Keysym& key) {
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    if (key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT))) return ToggleFullScreen();
    const KeyBytes bytes = BytesOfKey(key);
    for (int i = 0; i < bytes.count; ++i) key_queue::Add(bytes.bytes[i]);
  }

  // Desktop full screen: the window covers the desktop, the video mode stays.
  void ToggleFullScreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    exposed_ = true;
  }

  // Closing the window ends the program as a user expects: at once, with success.
  [[noreturn]] void Quit() {
    CloseDisplay();
    std::exit(0);
  }

  // The screen at the largest whole scale that fits the window, centred on black; smaller
  // than the screen when the window is.
  SDL_Rect Destination() const {
    int width = ScreenWidth;
    int height = ScreenHeight;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const int scale = std::min(width / ScreenWidth, height / ScreenHeight);
    if (scale >= 1) {
      return {(width - ScreenWidth * scale) / 2, (height - ScreenHeight * scale) / 2,
              ScreenWidth * scale, ScreenHeight * scale};
    }
    const double fit = std::min(static_cast<double>(width) / ScreenWidth,
                                static_cast<double>(height) / ScreenHeight);
    const int w = static_cast<int>(ScreenWidth * fit);
    const int h = static_cast<int>(ScreenHeight * fit);
    return {(width - w) / 2, (height - h) / 2, w, h};
  }

  void Present() {
    static uint32_t colours[16];
    for (int i = 0; i < 16; ++i)
      colours[i] = 0xFF000000u | Palette[i].red << 16 | Palette[i].green << 8 | Palette[i].blue;
    const uint8_t* source = &Framebuffer[0][0];
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) pixels_[i] = colours[source[i] & 15];
    FramebufferChanged = false;
    exposed_ = false;
    lastPresent_ = Clock::now();
    SDL_UpdateTexture(texture_, nullptr, pixels_, ScreenWidth * sizeof(uint32_t));
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect destination = Destination();
    SDL_RenderCopy(renderer_, texture_, nullptr, &destination);
    SDL_RenderPresent(renderer_);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SquareWave speaker_;
  bool open_ = false;
  bool exposed_ = false;
  Clock::time_point lastPresent_;
  uint32_t pixels_[ScreenWidth * ScreenHeight] = {};
};

WindowBackend Window;

}  // namespace

void UseWindowBackend() {
  SetBackend(Window);
}
