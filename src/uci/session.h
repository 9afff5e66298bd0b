#pragma once

#include <string_view>

// Speaks the UCI protocol on standard input and output until `quit` or the end of the input,
// carrying out every command read before them in order: `quit` stops the searches read before
// it, the end of the input only an infinite one. A reader thread takes the input, answers
// `isready` and passes `stop` on while the engine searches; the engine itself runs on the
// calling thread.
void RunUciSession();

// Carries out one command line; false after `quit`. Unknown words before a command are passed
// over, unknown commands ignored. The line is taken whole, a NUL byte in it included, as the
// reader thread takes it.
bool HandleCommand(std::string_view line);
