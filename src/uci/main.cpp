#include <string_view>
#include <vector>

#include "book/book.h"
#include "platform/headless_backend.h"
#include "platform/random.h"
#include "uci/bench.h"
#include "uci/engine_move.h"
#include "uci/position.h"
#include "uci/session.h"

// The engine for chess GUIs: the UCI protocol on standard input and output, or with the
// argument "bench" (and a thread count after it, if any) the benchmark alone.
int main(int argc, char** argv) {
  UseHeadlessBackend();
  Randomize();
  LoadBook();
  StartEngineGame();
  ResetPosition();
  if (argc > 1 && std::string_view(argv[1]) == "bench") {
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    return BenchCommand(words) ? 0 : 2;
  }
  RunUciSession();
  return 0;
}
