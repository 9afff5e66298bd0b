#pragma once

#include <optional>

// The arguments every program of the system answers alike. --help prints the program's usage
// and --version its name with the build's version, on standard output, and both end the program
// with exit code 0; they may stand anywhere, and the first of them given answers. Of the other
// arguments, passed on in their order, `ownArguments` tells how many of argv[1..] form one of
// the program's own commands; any argument beyond them is refused with one line on standard
// error and exit code 2, also beside --help or --version. Returns the exit code when the
// program is to end now, nothing when it is to run.
using OwnArguments = int (*)(int argc, char** argv);
std::optional<int> AnswerCommandLine(int argc, char** argv, const char* name, const char* usage,
                                     OwnArguments ownArguments);
