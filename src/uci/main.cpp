#include <string_view>

#include "book/book.h"
#include "platform/command_line.h"
#include "platform/headless_backend.h"
#include "platform/random.h"
#include "uci/bench.h"
#include "uci/engine_move.h"
#include "uci/position.h"
#include "uci/session.h"

namespace {

constexpr char Usage[] =
    "Usage: varn3-uci [bench | --help | --version]\n"
    "The VARN 3 chess engine for chess GUIs: speaks UCI on standard input and output.\n"
    "  bench      search the benchmark positions and print the signature, then end\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

bool IsBench(int argc, char** argv) {
  return argc > 1 && std::string_view(argv[1]) == "bench";
}

// The protocol takes no argument; "bench" is the one command.
int CommandArguments(int argc, char** argv) {
  return IsBench(argc, argv) ? 1 : 0;
}

}  // namespace

// The engine for chess GUIs: the UCI protocol on standard input and output, or with the
// argument "bench" the benchmark alone.
int main(int argc, char** argv) {
  if (const auto exitCode = AnswerCommandLine(argc, argv, "varn3-uci", Usage, CommandArguments))
    return *exitCode;
  UseHeadlessBackend();
  Randomize();
  LoadBook();
  StartEngineGame();
  ResetPosition();
  if (IsBench(argc, argv)) {
    RunBench();
    return 0;
  }
  RunUciSession();
  return 0;
}
