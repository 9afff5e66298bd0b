#include "platform/backends/window/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/backend.h"
#include "platform/backends/system_services.h"
#include "platform/backends/window/quiet_standard_error.h"
#include "platform/backends/window/square_wave.h"
#include "platform/backends/window/terminal_key.h"
#include "platform/backends/window/window_keys.h"
#include "platform/backends/window/window_system.h"
#include "platform/fixed_text.h"
#include "platform/graphics/font.h"
#include "platform/graphics/framebuffer.h"
#include "platform/keys/keyboard.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* Title = "VARN 3";
// A terminal's user knows that a key ends the notice's wait; a window's is told, below it.
constexpr std::string_view NoticeEnding = "A key or the window's close button ends VARN 3.\n";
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
    PrepareWindowSystem();
    // Without a renderer, drawn in software straight into the window's own framebuffer: a
    // change costs only the rectangle it covers, with no graphics driver to start.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!StartVideo(nullptr)) return Fail(SDL_GetError());
    if (IsUnaskedHeadlessDriver(SDL_GetCurrentVideoDriver())) {
      const char* display = SDL_getenv("DISPLAY");
      if (!display) return Fail("DISPLAY is not set");
      // SDL gave up on the display given; asked for by name it may start after all.
      SDL_VideoQuit();
      if (!StartVideo("x11")) {
        FixedText<100> reason("cannot reach the display ");
        reason.Append(display);
        return Fail(reason.c_str());
      }
    }
    const int scale = DesktopScale();
    window_ = SDL_CreateWindow(Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               ScreenWidth * scale, ScreenHeight * scale, SDL_WINDOW_RESIZABLE);
    if (!window_) return Fail(SDL_GetError());
    if (!(ThroughRenderer ? OpenRenderer() : OpenSurface())) return Fail(SDL_GetError());
    for (int i = 0; i < 16; ++i)
      colours_[i] = SDL_MapRGB(screen_->format, Palette[i].red, Palette[i].green, Palette[i].blue);
    SDL_StopTextInput();
    speaker_.Open();
    open_ = true;
    exposed_ = true;
    Present();
    return true;
  }

  // Where the notice shows in the window, the window stays for it.
  void CloseDisplay() override {
    if (!NoticeInWindow || !open_) return Shutdown();
    speaker_.Close();
    open_ = false;
    notice_.Clear();
  }

  void Service() override {
    if (!open_) return;
    SDL_PumpEvents();
    HandleQueuedEvents();
  }

  void WaitForKey() override { Idle(); }

  void Idle() override {
    if (!open_) return SleepMilliseconds(EventWaitMilliseconds);
    PresentWhenDue();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, EventWaitMilliseconds)) Handle(event);
    HandleQueuedEvents();
  }

  bool ReadTerminalKey(uint8_t& key) override {
    if (open_) return false;
    if constexpr (NoticeInWindow) {
      key = ShowNoticeUntilKey();
    } else {
      key = ReadTerminalByte();
    }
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

  // The notice goes to the window that stays for it, all else to standard output.
  void Write(std::string_view text) override {
    if (NoticeInWindow && window_ && !open_) return notice_.Append(text);
    WriteStandardOutput(text);
  }
  void Randomize() override { SeedFromTimeOfDay(); }
  bool PresetRandom(double&, double) override { return false; }

 private:
  // The screen in the window's pixel format when that has 32 bits, so that scaling it is a
  // plain copy; converted on the way otherwise.
  bool OpenSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    sameFormat_ = surface->format->BytesPerPixel == 4;
    screen_ = SDL_CreateRGBSurfaceWithFormat(
        0, ScreenWidth, ScreenHeight, 32,
        sameFormat_ ? surface->format->format : Uint32{SDL_PIXELFORMAT_XRGB8888});
    return screen_ != nullptr;
  }

  // The accelerated renderer, SDL's software one where the PC has none (SDL_RENDER_DRIVER
  // names one); the screen reaches it as a texture.
  bool OpenRenderer() {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    screen_ =
        SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, SDL_PIXELFORMAT_XRGB8888);
    return screen_ && OpenTexture();
  }

  bool OpenTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 ScreenWidth, ScreenHeight);
    exposed_ = true;
    return texture_ != nullptr;
  }

  void Shutdown() {
    speaker_.Close();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (screen_) SDL_FreeSurface(screen_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    screen_ = nullptr;
    window_ = nullptr;
    open_ = false;
    SDL_Quit();
  }

  // The drivers SDL tries on the way report their failures on standard error (a Wayland
  // probe without a runtime folder, for one); the program's own message says what matters.
  static bool StartVideo(const char* driver) {
    QuietStandardError quiet;
    if (!driver) return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    return SDL_VideoInit(driver) == 0;
  }

  bool Fail(const char* reason) {
    SetDisplayFailure(reason);
    Shutdown();
    return false;
  }

  // The events already pumped, without pumping again; then the screen when it is due.
  void HandleQueuedEvents() {
    SDL_Event event;
    while (open_ && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
      Handle(event);
    PresentWhenDue();
  }

  void PresentWhenDue() {
    if (window_ && (!Changed.Empty() || exposed_) && Clock::now() - lastPresent_ >= PresentInterval)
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
        HandleWindowEvent(event.window.event);
        break;
      case SDL_RENDER_DEVICE_RESET:  // the texture went with the device
        if (renderer_ && !OpenTexture()) Quit();
        break;
      default:
        break;
    }
  }

  // The window's pixels are lost or moved when it is shown, uncovered or resized.
  void HandleWindowEvent(Uint8 change) {
    switch (change) {
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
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
    Shutdown();
    std::exit(0);
  }

  // The notice as a terminal shows it, in grey on black in rows of 8 x 16 cells (each line of
  // the font twice), centred upright, with what ends it below; a key that gives the program a
  // byte ends it.
  uint8_t ShowNoticeUntilKey() {
    if (!window_) return 0;
    notice_.Append(NoticeEnding);
    DrawNotice();
    for (;;) {
      PresentWhenDue();
      SDL_Event event;
      if (!SDL_WaitEventTimeout(&event, EventWaitMilliseconds)) continue;
      if (event.type == SDL_KEYDOWN) {
        const KeyBytes bytes = BytesOfKey(event.key.keysym);
        if (bytes.count == 0) continue;
        Shutdown();
        return bytes.bytes[0];
      }
      Handle(event);
    }
  }

  void DrawNotice() {
    constexpr int CellHeight = 16;
    std::fill(&Framebuffer[0][0], &Framebuffer[0][0] + sizeof Framebuffer, uint8_t{0});
    const std::string_view text = notice_.view();
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    int top = std::max(0, (ScreenHeight - lines * CellHeight) / 2);
    for (size_t start = 0; start < text.size() && top + CellHeight <= ScreenHeight;
         top += CellHeight) {
      const size_t end = std::min(text.find('\n', start), text.size());
      const std::string_view line = text.substr(start, end - start);
      for (int column = 0; column < static_cast<int>(line.size()) && column * 8 < ScreenWidth;
           ++column) {
        const uint8_t* rows = GlyphRows(line[column]);
        for (int y = 0; y < CellHeight; ++y)
          for (int x = 0; x < 8; ++x)
            if (rows[y / 2] & (0x80 >> x)) Framebuffer[top + y][column * 8 + x] = ega::LightGray;
      }
      start = end + 1;
    }
    Changed.AddAll();
  }

  // Where the screen goes in a window of the given size: at the largest whole scale that fits,
  // centred on black; shrunk to fit a window smaller than the screen.
  static SDL_Rect Destination(int width, int height) {
    const int scale = std::min(width / ScreenWidth, height / ScreenHeight);
    int w = ScreenWidth * scale;
    int h = ScreenHeight * scale;
    if (scale < 1) {
      const double fit = std::min(static_cast<double>(width) / ScreenWidth,
                                  static_cast<double>(height) / ScreenHeight);
      w = static_cast<int>(ScreenWidth * fit);
      h = static_cast<int>(ScreenHeight * fit);
    }
    return {(width - w) / 2, (height - h) / 2, w, h};
  }

  // The part of the window's surface that the window shows: all of it unless the window is
  // smaller, as an X window left at its size by full screen without a window manager is.
  SDL_Rect Shown(const SDL_Surface* window) const {
    int width = window->w;
    int height = window->h;
    if (SystemWindowSize(window_, width, height)) {
      width = std::min(width, window->w);
      height = std::min(height, window->h);
    }
    return {0, 0, width, height};
  }

  void Present() {
    if constexpr (ThroughRenderer) {
      PresentRendered();
    } else {
      PresentOnSurface();
    }
  }

  // The changed part of the framebuffer into the texture, and the texture to the window, scaled.
  void PresentRendered() {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
    if (exposed_) Changed.AddAll();
    if (!Changed.Empty()) {
      const SDL_Rect changed = TakeChanged();
      Convert(changed);
      SDL_UpdateTexture(
          texture_, &changed,
          static_cast<uint8_t*>(screen_->pixels) + changed.y * screen_->pitch + changed.x * 4,
          screen_->pitch);
    }
    exposed_ = false;
    lastPresent_ = Clock::now();
    const SDL_Rect destination = Destination(width, height);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &destination);
    SDL_RenderPresent(renderer_);
  }

  SDL_Rect TakeChanged() {
    const SDL_Rect changed = {Changed.left, Changed.top, Changed.right - Changed.left + 1,
                              Changed.bottom - Changed.top + 1};
    Changed = {};
    return changed;
  }

  // Converts the changed part of the framebuffer and copies it to the window, scaled; the whole
  // window after it was exposed or resized, or when the scale is not whole.
  void PresentOnSurface() {
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (!window) return;
    // Asked again only when the window may have changed; a round trip to the X server.
    if (exposed_ || shown_.w > window->w || shown_.h > window->h) shown_ = Shown(window);
    SDL_Rect destination = Destination(shown_.w, shown_.h);
    const int scale = destination.w / ScreenWidth;
    const bool whole = exposed_ || scale < 1 || destination.w != ScreenWidth * scale;
    if (whole) Changed.AddAll();
    const SDL_Rect changed = TakeChanged();
    exposed_ = false;
    lastPresent_ = Clock::now();
    Convert(changed);
    if (whole) {
      SDL_FillRect(window, &shown_, SDL_MapRGB(window->format, 0, 0, 0));
      Stretch(nullptr, window, &destination);
      SDL_UpdateWindowSurfaceRects(window_, &shown_, 1);
      return;
    }
    SDL_Rect scaled = {destination.x + changed.x * scale, destination.y + changed.y * scale,
                       changed.w * scale, changed.h * scale};
    Stretch(&changed, window, &scaled);
    SDL_UpdateWindowSurfaceRects(window_, &scaled, 1);
  }

  void Stretch(const SDL_Rect* from, SDL_Surface* window, SDL_Rect* to) {
    if (sameFormat_) {
      SDL_SoftStretch(screen_, from, window, to);
    } else {
      SDL_BlitScaled(screen_, from, window, to);
    }
  }

  void Convert(const SDL_Rect& area) {
    for (int y = area.y; y < area.y + area.h; ++y) {
      auto* row =
          reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen_->pixels) + y * screen_->pitch);
      for (int x = area.x; x < area.x + area.w; ++x) row[x] = colours_[Framebuffer[y][x] & 15];
    }
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Surface* screen_ = nullptr;
  bool sameFormat_ = true;
  uint32_t colours_[16] = {};
  SquareWave speaker_;
  bool open_ = false;
  bool exposed_ = false;
  SDL_Rect shown_ = {};
  Clock::time_point lastPresent_;
  FixedText<2000> notice_;
};

WindowBackend Window;

}  // namespace

void UseWindowBackend() {
  SetBackend(Window);
}
