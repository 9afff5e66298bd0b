#pragma once

#include <cstdint>
#include <string_view>

// What the real backends share: the system clock, seeding from it, and standard output.
int64_t SystemMillisecondsOfDay();
void SeedFromTimeOfDay();
void WriteStandardOutput(std::string_view text);
void SleepMilliseconds(int milliseconds);
