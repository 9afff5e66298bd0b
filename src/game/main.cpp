#include "engine/search_thread.h"
#include "game/clock.h"
#include "game/program.h"
#include "platform/backends/window/window_backend.h"
#include "platform/command_line.h"

namespace {

constexpr char Usage[] =
    "Usage: varn3 [--help | --version]\n"
    "Plays chess against the computer in a window, from the keyboard.\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "The keys, the menu and the levels:" VARN_FULL_DESCRIPTION("varn3");

int NoOwnArguments(int, char**, std::string&) {
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto exitCode = AnswerCommandLine(argc, argv, "varn3", Usage, NoOwnArguments))
    return *exitCode;
  UseWindowBackend();
  UpdateClockHook = UpdateClock;
  return RunProgram();
}
