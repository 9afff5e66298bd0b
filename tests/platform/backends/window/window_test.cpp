#include "platform/backends/window/window_backend.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../graphics/test_picture.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "platform/graphics/graphics.h"
#include "platform/keys/keyboard.h"
#include "platform/speaker.h"
#include "x_server.h"

// SDL keeps a D-Bus connection that the system's D-Bus library holds on to after SDL quits.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace {

bool StartWindowGraphics() {
  UseWindowBackend();
  key_queue::Clear();
  if (RegisterBGIdriver(EgaVgaDriver) < 0) return false;
  int16_t driver = 0;
  int16_t mode = 0;
  InitGraph(driver, mode, "");
  return GraphResult() == GrOk;
}

// The window under SDL's offscreen video driver, asked for explicitly.
class OffscreenWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    scripted::Use();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(StartWindowGraphics()) << GraphErrorMsg(GraphResult());
  }
  void TearDown() override {
    CloseGraph();
    scripted::Use();
  }
};

struct KeyCase {
  const char* name;
  SDL_Keycode sym;
  SDL_Scancode scancode;
  Uint16 mod;
  std::vector<int> bytes;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

void Press(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = mod;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

std::vector<int> BytesWaiting() {
  IdlePause();
  std::vector<int> bytes;
  while (KeyPressed()) bytes.push_back(ReadKey());
  return bytes;
}

class WindowKeys : public OffscreenWindow, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WindowKeys, KeyEventsGiveTheProgramsBytes) {
  const KeyCase c = GetParam();
  Press(c.sym, c.scancode, c.mod);
  EXPECT_EQ(BytesWaiting(), c.bytes);
}

const KeyCase KeyCases[] = {
    {"Up", SDLK_UP, SDL_SCANCODE_UP, 0, {0, 72}},
    {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, 0, {0, 80}},
    {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, 0, {0, 75}},
    {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, {0, 77}},
    {"Keypad8IsUp", SDLK_KP_8, SDL_SCANCODE_KP_8, 0, {0, 72}},
    {"Keypad2IsDown", SDLK_KP_2, SDL_SCANCODE_KP_2, 0, {0, 80}},
    {"Keypad4IsLeft", SDLK_KP_4, SDL_SCANCODE_KP_4, 0, {0, 75}},
    {"Keypad6IsRight", SDLK_KP_6, SDL_SCANCODE_KP_6, 0, {0, 77}},
    {"Keypad8WithNumLock", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, {'8'}},
    {"KeypadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, {13}},
    {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, {13}},
    {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, {27}},
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 0, {9}},
    {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, 0, {32}},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, {8}},
    {"Letter", SDLK_q, SDL_SCANCODE_Q, 0, {'q'}},
    {"ShiftLetter", SDLK_q, SDL_SCANCODE_Q, KMOD_LSHIFT, {'Q'}},
    {"CapsLockLetter", SDLK_n, SDL_SCANCODE_N, KMOD_CAPS, {'N'}},
    {"CapsLockAndShift", SDLK_n, SDL_SCANCODE_N, KMOD_CAPS | KMOD_RSHIFT, {'n'}},
    {"Digit", SDLK_7, SDL_SCANCODE_7, 0, {'7'}},
    {"CapsLockLeavesDigits", SDLK_7, SDL_SCANCODE_7, KMOD_CAPS, {'7'}},
    {"ShiftDigit", SDLK_1, SDL_SCANCODE_1, KMOD_LSHIFT, {'!'}},
    {"F1", SDLK_F1, SDL_SCANCODE_F1, 0, {0, 59}},
    {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 0, {0, 83}},
    {"AltLetter", SDLK_x, SDL_SCANCODE_X, KMOD_LALT, {0, 45}},
    {"CtrlLetter", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, {3}},
    {"ShiftAlone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, {}},
    {"CapsLockAlone", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, KMOD_CAPS, {}},
    {"FullScreenKeyGivesNothing", SDLK_F11, SDL_SCANCODE_F11, 0, {}},
    {"AltEnterGivesNothing", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, {}},
};

INSTANTIATE_TEST_SUITE_P(Keys, WindowKeys, ::testing::ValuesIn(KeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffscreenWindow, KeysTypedAheadQueueInOrderAndTheTestTakesNone) {
  Press(SDLK_e, SDL_SCANCODE_E, 0);
  Press(SDLK_UP, SDL_SCANCODE_UP, 0);
  Press(SDLK_2, SDL_SCANCODE_2, 0);
  IdlePause();
  EXPECT_TRUE(KeyPressed());
  EXPECT_TRUE(KeyPressed());
  for (int expected : {int{'e'}, 0, 72, int{'2'}}) EXPECT_EQ(ReadKey(), expected);
  EXPECT_FALSE(KeyPressed());
}

TEST_F(OffscreenWindow, PausesLastTheirTime) {
  const auto start = std::chrono::steady_clock::now();
  Sound(281);
  Delay(60);
  NoSound();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(60));
  EXPECT_LT(elapsed, std::chrono::seconds(10));
}

// Standard input replaced for the test's lifetime.
class StandardInput {
 public:
  explicit StandardInput(int fd) : saved_(dup(STDIN_FILENO)) { dup2(fd, STDIN_FILENO); }
  ~StandardInput() {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

TEST_F(OffscreenWindow, OnceTheWindowIsClosedOneKeyComesFromTheTerminal) {
  CloseGraph();
  int terminal = -1;
  int program = -1;
  ASSERT_EQ(openpty(&terminal, &program, nullptr, nullptr, nullptr), 0);
  {
    StandardInput input(program);
    termios before{};
    tcgetattr(STDIN_FILENO, &before);
    ASSERT_EQ(write(terminal, "\x1b[A", 3), 3);  // an arrow key: three bytes
    EXPECT_EQ(ReadKey(), 27);
    termios after{};
    tcgetattr(STDIN_FILENO, &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag) << "the terminal's mode is restored";
    pollfd rest{STDIN_FILENO, POLLIN, 0};
    EXPECT_EQ(poll(&rest, 1, 0), 0) << "the rest of the key is not left for the shell";
  }
  close(terminal);
  close(program);
  const int nothing = open("/dev/null", O_RDONLY);
  StandardInput input(nothing);
  EXPECT_EQ(ReadKey(), 0) << "no terminal: at once";
  close(nothing);
}

using WindowDeathTest = OffscreenWindow;

// Gives the window up to a second of waiting; the program should have ended by then.
void WaitAndFail() {
  for (int i = 0; i < 100; ++i) IdlePause();
  std::exit(3);
}

TEST_F(WindowDeathTest, ClosingTheWindowEndsTheProgramWithSuccess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        WaitAndFail();
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(WindowDeathTest, TerminationSignalsEndTheProgramWithSuccess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int signal : {SIGTERM, SIGINT}) {
    EXPECT_EXIT(
        {
          raise(signal);
          WaitAndFail();
        },
        ::testing::ExitedWithCode(0), "")
        << signal;
  }
}

TEST(WindowWithoutDisplay, RegisteringTheDriverFailsWithTheReason) {
  scripted::Use();
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  UseWindowBackend();
  EXPECT_LT(RegisterBGIdriver(EgaVgaDriver), 0);
  const int16_t error = GraphResult();
  EXPECT_EQ(error, GrNotDetected);
  EXPECT_NE(std::string(GraphErrorMsg(error)).find("no display"), std::string::npos)
      << GraphErrorMsg(error);
  scripted::Use();
}

// How many window pixels differ from the framebuffer shown at the window's scale; -1 when the
// window is not the screen at a whole scale.
// How many window pixels differ from the framebuffer shown at `scale`, centred on black.
int Mismatches(const WindowPicture& picture, int scale) {
  const int left = (picture.width - ScreenWidth * scale) / 2;
  const int top = (picture.height - ScreenHeight * scale) / 2;
  int mismatches = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const int sx = x - left;
      const int sy = y - top;
      const bool onScreen =
          sx >= 0 && sy >= 0 && sx < ScreenWidth * scale && sy < ScreenHeight * scale;
      const uint32_t expected = onScreen ? PaletteRgb[GetPixel(sx / scale, sy / scale)] : 0;
      mismatches += picture.rgb[y * picture.width + x] != expected;
    }
  return mismatches;
}

// The window of the given size as the X server holds it, once it shows the framebuffer at
// `scale`; waits (as the program does) at most a few seconds for that.
class ShownWindow {
 public:
  ShownWindow(const std::string& display, int width, int height, int scale) {
    for (int attempt = 0; attempt < 200 && mismatches != 0; ++attempt) {
      IdlePause();
      found = ReadWindow(display.c_str(), "VARN 3", picture) && picture.width == width &&
              picture.height == height;
      if (found) mismatches = Mismatches(picture, scale);
    }
  }
  WindowPicture picture;
  bool found = false;
  int mismatches = -1;
};

class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    scripted::Use();
    ASSERT_FALSE(server_.Display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server_.Display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(StartWindowGraphics()) << GraphErrorMsg(GraphResult());
  }
  void TearDown() override {
    CloseGraph();
    scripted::Use();
  }
  Xvfb server_;
};

// The 1280 x 1024 desktop holds the screen twice; every window pixel is its screen pixel.
TEST_F(RealWindow, ShowsTheFramebufferAtTheLargestWholeScale) {
  DrawTestPicture();
  const ShownWindow first(server_.Display(), 1280, 960, 2);
  ASSERT_TRUE(first.found) << "no 1280 x 960 window titled VARN 3";
  EXPECT_EQ(first.mismatches, 0);
  // Later drawing reaches the window too, at any place.
  SetColor(13);
  Line(0, 479, 639, 0);
  SetTextStyle(0, 0, 2);
  OutTextXY(600, 440, "Qh5");
  EXPECT_EQ(ShownWindow(server_.Display(), 1280, 960, 2).mismatches, 0);
}

TEST_F(RealWindow, AResizedWindowShowsTheScreenSharpBetweenBlackBars) {
  DrawTestPicture();
  ASSERT_TRUE(ResizeWindow(server_.Display().c_str(), "VARN 3", 1280, 1010));
  EXPECT_EQ(ShownWindow(server_.Display(), 1280, 1010, 2).mismatches, 0);
  ASSERT_TRUE(ResizeWindow(server_.Display().c_str(), "VARN 3", 1100, 700));
  EXPECT_EQ(ShownWindow(server_.Display(), 1100, 700, 1).mismatches, 0);
}

// With no window manager nothing resizes the window for full screen; the screen is laid out for
// the window as it is, on each toggle, by either key.
TEST_F(RealWindow, FullScreenWithoutAWindowManagerShowsTheWholeScreen) {
  DrawTestPicture();
  ASSERT_EQ(ShownWindow(server_.Display(), 1280, 960, 2).mismatches, 0);
  const struct {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    Uint16 mod;
  } toggles[] = {{SDLK_F11, SDL_SCANCODE_F11, 0},
                 {SDLK_F11, SDL_SCANCODE_F11, 0},
                 {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT},
                 {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT}};
  int toggle = 0;
  for (const auto& key : toggles) {
    Press(key.sym, key.scancode, key.mod);
    const ShownWindow shown(server_.Display(), 1280, 960, 2);
    EXPECT_TRUE(shown.found) << "toggle " << toggle << ": the window is " << shown.picture.width
                             << " x " << shown.picture.height;
    EXPECT_EQ(shown.mismatches, 0) << "toggle " << toggle;
    ++toggle;
  }
}

// The program runs in a child process with its window on the test's own X server; the test
// acts as the desktop: a key, then the window manager's close request right after it, the case
// in which Xlib's default error handler used to end the program with exit code 1.
TEST(RealWindowClose, ClosingTheWindowOnTheDesktopEndsTheProgramWithSuccess) {
  scripted::Use();
  Xvfb server;
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  setenv("DISPLAY", server.Display().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL_VIDEODRIVER");
  const pid_t program = fork();
  if (program == 0) {
    if (!StartWindowGraphics()) {
      std::fprintf(stderr, "%s\n", GraphErrorMsg(GraphResult()));
      _exit(2);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      if (KeyPressed()) ReadKey();
      IdlePause();
    }
    _exit(3);
  }
  WindowPicture picture;
  bool shown = false;
  for (int attempt = 0; attempt < 200 && !shown; ++attempt) {
    shown = ReadWindow(server.Display().c_str(), "VARN 3", picture);
    if (!shown) usleep(50'000);
  }
  EXPECT_TRUE(shown) << "no window titled VARN 3";
  EXPECT_TRUE(SendKey(server.Display().c_str(), "VARN 3"));
  EXPECT_TRUE(CloseWindow(server.Display().c_str(), "VARN 3"));
  int status = 0;
  bool ended = false;
  for (int attempt = 0; attempt < 200 && !ended; ++attempt) {
    ended = waitpid(program, &status, WNOHANG) == program;
    if (!ended) usleep(50'000);
  }
  if (!ended) {
    kill(program, SIGKILL);
    waitpid(program, &status, 0);
  }
  ASSERT_TRUE(ended) << "the program went on after its window was closed";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
