#pragma once

#include <cstdint>

#include "platform/timer.h"

// The two game clocks. The game flow refreshes them; the search reads the computer's clock for
// its time budget.
inline TimeOfDay ClockReading = {};
inline int16_t PlayerMinutes = 0;
inline int16_t PlayerSeconds = 0;
inline int16_t ComputerMinutes = 0;
inline int16_t ComputerSeconds = 0;
inline int16_t TimeCredit = 0;  // seconds left over, carried from move to move at levels 0 to 5
