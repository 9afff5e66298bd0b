#include "platform/backends/system_services.h"

#include <time.h>

#include <cstdio>

#include "platform/random.h"

int64_t SystemMillisecondsOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * int64_t{1000} +
         now.tv_nsec / 1'000'000;
}

void SeedFromTimeOfDay() {
  SeedGenerator(static_cast<uint64_t>(SystemMillisecondsOfDay()));
}

void WriteStandardOutput(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void SleepMilliseconds(int milliseconds) {
  if (milliseconds <= 0) return;
  timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
  while (nanosleep(&pause, &pause) != 0) {
  }
}
