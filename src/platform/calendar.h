#pragma once

#include <cstdint>

struct CalendarDate {
  int16_t Year = 0;
  int16_t Month = 0;  // 1..12
  int16_t Day = 0;    // 1..31
};

// Today's date by the system's local time, on every backend (the scripted one's virtual clock
// keeps only the time of day).
CalendarDate Today();
