#include "platform/command_line.h"

#include <cstdio>
#include <string_view>

namespace {

int Refuse(const char* name, const char* argument) {
  std::fprintf(stderr, "%s: unknown argument '%s' (%s --help tells the usage)\n", name, argument,
               name);
  return 2;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv, const char* name, const char* usage,
                                     OwnArguments ownArguments) {
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (first == "--help" || first == "--version") {
    if (argc > 2) return Refuse(name, argv[2]);
    if (first == "--help")
      std::fputs(usage, stdout);
    else
      std::printf("%s %s\n", name, VARN3_VERSION);
    return 0;
  }
  const int own = ownArguments(argc, argv);
  if (1 + own >= argc) return std::nullopt;
  return Refuse(name, argv[1 + own]);
}
