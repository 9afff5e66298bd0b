#pragma once

#include <string_view>

// Plain text on the terminal, before the graphics start and after they end.
void ConsoleWrite(std::string_view text);
void ConsoleWriteLine(std::string_view text);
