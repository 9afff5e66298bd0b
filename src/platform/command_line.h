#pragma once

#include <optional>
#include <string>

// The end of a usage: where the program NAME is described in full. Its manual page; on
// Windows, which has none, the README.txt that comes with the programs and stays beside them
// where the installer puts them.
#ifdef _WIN32
#define VARN_FULL_DESCRIPTION(name)       \
  "\n  README.txt beside " name           \
  ".exe, or where VARN 3 is installed:\n" \
  "  %LOCALAPPDATA%\\Programs\\VARN 3 (for all users %ProgramFiles%\\VARN 3)\n"
#else
#define VARN_FULL_DESCRIPTION(name) " man 6 " name "\n"
#endif

// The arguments every program of the system answers alike. --help prints the program's usage
// and --version its name with the build's version, on standard output, and both end the program
// with exit code 0; they may stand anywhere, and the first of them given answers. Of the other
// arguments, passed on in their order, `ownArguments` tells how many of argv[1..] form one of
// the program's own commands; any argument beyond them is refused with one line on standard
// error and exit code 2, also beside --help or --version. That line says what the program
// took the argument for when `ownArguments` says so in `refusal` (a command's value out of its
// range, say), and that it knows no such argument otherwise. Returns the exit code when the
// program is to end now, nothing when it is to run.
using OwnArguments = int (*)(int argc, char** argv, std::string& refusal);
std::optional<int> AnswerCommandLine(int argc, char** argv, const char* name, const char* usage,
                                     OwnArguments ownArguments);
