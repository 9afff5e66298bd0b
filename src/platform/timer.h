#pragma once

#include <cstdint>

struct TimeOfDay {
  int16_t Hour = 0;
  int16_t Minute = 0;
  int16_t Second = 0;
  int16_t Hundredths = 0;
};

// The time of day from the system clock (under the scripted backend, the virtual clock).
void GetTime(TimeOfDay& time);
