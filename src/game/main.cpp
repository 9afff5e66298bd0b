#include <string_view>

#include "engine/search_thread.h"
#include "game/clock.h"
#include "game/program.h"
#include "platform/backends/window/window_backend.h"
#include "platform/command_line.h"
#include "platform/record/record_files.h"

namespace {

#ifdef _WIN32
#define VARN3_GAMES_FILE "%APPDATA%\\VARN 3\\games.pgn"
#else
#define VARN3_GAMES_FILE "$XDG_DATA_HOME/varn3/games.pgn (~/.local/share/varn3/games.pgn)"
#endif

constexpr char Usage[] =
    "Usage: varn3 [--no-record] [--help | --version]\n"
    "Plays chess against the computer in a window, from the keyboard.\n"
    "Every game played is kept in " VARN3_GAMES_FILE
    ".\n"
    "  --no-record  keep no games\n"
    "  --help       show this text\n"
    "  --version    show the version\n"
    "The keys, the menu and the levels: man 6 varn3\n";

constexpr std::string_view NoRecord = "--no-record";

int RecordArgument(int argc, char** argv) {
  return argc > 1 && argv[1] == NoRecord ? 1 : 0;
}

FileRecordStore Files;

}  // namespace

int main(int argc, char** argv) {
  if (const auto exitCode = AnswerCommandLine(argc, argv, "varn3", Usage, RecordArgument))
    return *exitCode;
  if (RecordArgument(argc, argv) == 0 && Files.Open()) SetRecordStore(&Files);
  UseWindowBackend();
  UpdateClockHook = UpdateClock;
  return RunProgram();
}
