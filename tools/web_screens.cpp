// varn3-screens OUTDIR: the screens the web page must show pixel for pixel, as the program
// draws them under the scripted backend, in binary PPM: the title screen after its first
// animation step, then the screens of a short game played with the test's keys.
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "display/title_screen.h"
#include "engine/search_thread.h"
#include "game/clock.h"
#include "game/program.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics.h"

namespace {

bool SavePpm(const std::string& directory, const char* name) {
  const std::string path = directory + "/" + name + ".ppm";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::fprintf(file, "P6\n%d %d\n255\n", ScreenWidth, ScreenHeight);
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) {
      const Rgb colour = Palette[GetPixel(static_cast<int16_t>(x), static_cast<int16_t>(y))];
      const unsigned char bytes[3] = {colour.red, colour.green, colour.blue};
      std::fwrite(bytes, 1, 3, file);
    }
  const bool written = std::fclose(file) == 0;
  if (written) std::printf("%s\n", path.c_str());
  return written;
}

using namespace std::string_view_literals;

// The screen to save at a wait for a key, and the keys to give then. Arrows are 0 and their
// scan code: "\0H" up, "\0P" down, "\0K" left, "\0M" right.
struct Step {
  const char* screen;
  std::string_view keys;
};

constexpr Step Steps[] = {
    {"board", "\x1b"sv},       {"menu", "x"sv},   {"closed", "\r\0H\0H\r"sv},  // e2-e4
    {"moved", "\r\0H\0H\r"sv},  // e4-e6, which a pawn cannot
    {"illegal", "\x1bl"sv},    {"levels", "6"sv}, {"level", "\x1bq"sv},
    {nullptr, " "sv},  // the key after the exit notice
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: varn3-screens OUTDIR\n");
    return 2;
  }
  const std::string directory = argv[1];
  bool saved = true;

  scripted::Use();
  StartGraphics();
  scripted::PushKey(' ');
  ShowTitleScreen();
  saved = SavePpm(directory, "title") && saved;

  // The whole program through the keys of the page's test, each screen saved as the program
  // waits for the next key; the exit notice as notice.txt.
  scripted::Use();
  UpdateClockHook = UpdateClock;
  scripted::PushKey(' ');
  size_t step = 0;
  scripted::SetKeyWaitHandler([&] {
    if (step >= std::size(Steps)) return;
    const Step& next = Steps[step++];
    if (next.screen) saved = SavePpm(directory, next.screen) && saved;
    scripted::PushKeys(next.keys);
  });
  RunProgram();
  std::FILE* notice = std::fopen((directory + "/notice.txt").c_str(), "wb");
  saved = notice && std::fputs(scripted::ConsoleText().c_str(), notice) >= 0 && saved;
  if (notice) saved = std::fclose(notice) == 0 && saved;
  if (!saved) std::fprintf(stderr, "varn3-screens: cannot write to %s\n", directory.c_str());
  return saved && step == std::size(Steps) ? 0 : 1;
}
