#include <windows.h>

#include "platform/ticks.h"

int64_t TickMilliseconds() {
  return static_cast<int64_t>(GetTickCount64());
}
