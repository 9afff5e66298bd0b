#include "platform/calendar.h"

#include <ctime>

CalendarDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {static_cast<int16_t>(local.tm_year + 1900), static_cast<int16_t>(local.tm_mon + 1),
          static_cast<int16_t>(local.tm_mday)};
}
