#include <chrono>

#include "platform/backend.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/console.h"
#include "platform/fixed_text.h"
#include "platform/speaker.h"
#include "platform/timer.h"

namespace {

Backend* Active = nullptr;
FixedText<120> Failure;

// Between two services of the backend from the key test or a reading of the time.
constexpr auto ServiceInterval = std::chrono::milliseconds(4);
std::chrono::steady_clock::time_point LastService;

}  // namespace

void SetBackend(Backend& backend) {
  Active = &backend;
}

Backend& ActiveBackend() {
  return Active ? *Active : DefaultBackend();
}

std::string_view DisplayFailure() {
  return Failure;
}
void SetDisplayFailure(std::string_view reason) {
  Failure.Assign(reason);
}

void ServiceWhenDue() {
  const auto now = std::chrono::steady_clock::now();
  if (now - LastService < ServiceInterval) return;
  LastService = now;
  ActiveBackend().Service();
}

void NoteServiced() {
  LastService = std::chrono::steady_clock::now();
}

void GetTime(TimeOfDay& time) {
  ServiceWhenDue();
  constexpr int64_t MillisecondsPerDay = 24 * 3600 * 1000;
  int64_t milliseconds = ActiveBackend().MillisecondsOfDay() % MillisecondsPerDay;
  if (milliseconds < 0) milliseconds += MillisecondsPerDay;
  time.Hour = static_cast<int16_t>(milliseconds / 3'600'000);
  time.Minute = static_cast<int16_t>(milliseconds / 60'000 % 60);
  time.Second = static_cast<int16_t>(milliseconds / 1000 % 60);
  time.Hundredths = static_cast<int16_t>(milliseconds / 10 % 100);
}

void Sound(int16_t hertz) {
  ActiveBackend().ToneOn(hertz);
}
void NoSound() {
  ActiveBackend().ToneOff();
}
void Delay(int16_t milliseconds) {
  ActiveBackend().Pause(milliseconds);
}

void ConsoleWrite(std::string_view text) {
  ActiveBackend().Write(text);
}
void ConsoleWriteLine(std::string_view text) {
  Backend& backend = ActiveBackend();
  backend.Write(text);
  backend.Write("\n");
}
