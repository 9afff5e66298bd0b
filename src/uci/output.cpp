#include "uci/output.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex OutputLock;

}  // namespace

void Say(std::string_view line) {
  const std::lock_guard<std::mutex> hold(OutputLock);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}
