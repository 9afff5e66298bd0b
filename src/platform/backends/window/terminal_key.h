#pragma once

#include <cstdint>

// One key from the terminal the program was started from, without waiting for Enter; 0 at
// once when standard input is no terminal.
uint8_t ReadTerminalByte();
