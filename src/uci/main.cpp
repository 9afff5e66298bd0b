#include <string_view>

#include "book/book.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/command_line.h"
#include "platform/random.h"
#include "uci/bench.h"
#include "uci/engine_move.h"
#include "uci/position.h"
#include "uci/session.h"

namespace {

constexpr char Usage[] =
    "Usage: varn3-uci [bench [THREADS] | --help | --version]\n"
    "The VARN 3 chess engine for chess GUIs: speaks UCI on standard input and output.\n"
    "  bench      search the benchmark positions and print the signature, then end;\n"
    "             on THREADS threads (1 up to the cores) when given, on one otherwise\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "The commands, the options and how to add it to a chess GUI:" VARN_FULL_DESCRIPTION(
        "varn3-uci");

// The protocol takes no argument; "bench" is the one command, with a thread count if any.
// Returns how many arguments form it, 0 without it, and the count in `threads` (1 if none).
int ReadBenchArguments(int argc, char** argv, int16_t& threads) {
  threads = 1;
  if (argc < 2 || std::string_view(argv[1]) != "bench") return 0;
  return argc > 2 && ReadThreadCount(argv[2], threads) ? 2 : 1;
}

// A word after "bench" that is no thread count is refused with the counts it takes.
int CommandArguments(int argc, char** argv, std::string& refusal) {
  int16_t threads = 1;
  const int own = ReadBenchArguments(argc, argv, threads);
  if (own == 1 && argc > 2) refusal = ThreadCountRule();
  return own;
}

}  // namespace

// The engine for chess GUIs: the UCI protocol on standard input and output, or with the
// argument "bench" (and a thread count after it, if any) the benchmark alone.
int main(int argc, char** argv) {
  if (const auto exitCode = AnswerCommandLine(argc, argv, "varn3-uci", Usage, CommandArguments))
    return *exitCode;
  UseHeadlessBackend();
  Randomize();
  LoadBook();
  StartEngineGame();
  ResetPosition();
  if (int16_t threads = 1; ReadBenchArguments(argc, argv, threads) > 0) {
    RunBench(threads);
    return 0;
  }
  RunUciSession();
  return 0;
}
