#include <SDL.h>
#include <windows.h>

#include <cstdio>

#include "platform/backends/window/window_system.h"

namespace {

// A GUI program starts without a console: what it writes (--help, --version, a failure to
// start) goes to the console of the command prompt that started it, where there is one. Output
// the caller redirected stays where it goes.
struct ParentConsole {
  ParentConsole() {
    if (GetStdHandle(STD_OUTPUT_HANDLE) != nullptr || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
  }
};
ParentConsole Console;

}  // namespace

// Windows would otherwise stretch the window of a program that knows no display scaling, and
// the screen's pixels would blur; told, it gives the window whole pixels to scale by.
void PrepareWindowSystem() {
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
}

bool SystemWindowSize(SDL_Window*, int&, int&) {
  return false;
}
