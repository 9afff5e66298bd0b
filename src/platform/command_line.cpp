#include "platform/command_line.h"

#include <cstdio>
#include <string_view>

std::optional<int> AnswerCommandLine(int argc, char** argv, const char* name, const char* usage,
                                     OwnArguments ownArguments) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(usage, stdout);
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("%s %s\n", name, VARN3_VERSION);
    return 0;
  }
  const int own = ownArguments(argc, argv);
  if (1 + own >= argc) return std::nullopt;
  std::fprintf(stderr, "%s: unknown argument '%s' (%s --help tells the usage)\n", name,
               argv[1 + own], name);
  return 2;
}
