#include "platform/command_line.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

int Refuse(const char* name, const char* argument, const std::string& refusal) {
  if (refusal.empty())
    std::fprintf(stderr, "%s: unknown argument '%s' (%s --help tells the usage)\n", name, argument,
                 name);
  else
    std::fprintf(stderr, "%s: %s, not '%s' (%s --help tells the usage)\n", name, refusal.c_str(),
                 argument, name);
  return 2;
}

bool IsAnswered(std::string_view argument) {
  return argument == "--help" || argument == "--version";
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv, const char* name, const char* usage,
                                     OwnArguments ownArguments) {
  // --help and --version may stand anywhere, the first of them given answering; the others, in
  // their order, are the program's own.
  std::string_view answer;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (!IsAnswered(argv[i]))
      rest.push_back(argv[i]);
    else if (answer.empty())
      answer = argv[i];
  }
  const int count = static_cast<int>(rest.size());
  std::string refusal;
  const int own = ownArguments(count, rest.data(), refusal);
  if (1 + own < count) return Refuse(name, rest[1 + own], refusal);
  if (answer.empty()) return std::nullopt;
  if (answer == "--help")
    std::fputs(usage, stdout);
  else
    std::printf("%s %s\n", name, VARN3_VERSION);
  return 0;
}
