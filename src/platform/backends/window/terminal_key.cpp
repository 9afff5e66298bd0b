#include "platform/backends/window/terminal_key.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>

uint8_t ReadTerminalByte() {
  if (!isatty(STDIN_FILENO)) return 0;
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return 0;
  termios raw = saved;
  raw.c_lflag &= ~(ICANON | ECHO | ISIG);  // Ctrl+C is a key like any other here
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  uint8_t byte = 0;
  ssize_t count = 0;
  do {
    count = read(STDIN_FILENO, &byte, 1);
  } while (count < 0 && errno == EINTR);
  // The rest of a key that sends several bytes (the arrows) must not reach the shell.
  tcflush(STDIN_FILENO, TCIFLUSH);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return count == 1 ? byte : 0;
}
