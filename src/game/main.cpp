#include "engine/search_thread.h"
#include "game/clock.h"
#include "game/program.h"
#include "platform/command_line.h"
#include "platform/window_backend.h"

namespace {

constexpr char Usage[] =
    "Usage: varn3 [--help | --version]\n"
    "Plays chess against the computer in a window, from the keyboard.\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

int NoOwnArguments(int, char**) {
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
