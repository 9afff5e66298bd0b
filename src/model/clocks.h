#pragma once

#include <cstdint>

#include "platform/timer.h"

// The two game clocks and the seconds counted for the running search. The game flow refreshes
// them; the search reads the elapsed seconds and the computer's clock for its time budget.
inline TimeOfDay ClockReading = {};
inline int16_t PlayerMinutes = 0;
inline int16_t PlayerSeconds = 0;
inline int16_t ComputerMinutes = 0;
inline int16_t ComputerSeconds = 0;
inline thread_local int32_t ElapsedSeconds = 0;  // each searching thread has its own
inline int16_t TimeCredit = 0;  // seconds left over, carried from move to move at levels 0 to 5
