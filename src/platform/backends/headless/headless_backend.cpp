#include "platform/backends/headless/headless_backend.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/backend.h"
#include "platform/backends/system_services.h"
#include "platform/keys/keyboard.h"

namespace {

constexpr auto IdleWait = std::chrono::milliseconds(10);

class HeadlessBackend final : public Backend {
 public:
  bool OpenDisplay() override { return true; }
  void CloseDisplay() override {}
  void Service() override {}
  void WaitForKey() override { WaitUntilKeyOr(std::chrono::hours(24)); }
  void Idle() override { WaitUntilKeyOr(IdleWait); }
  bool ReadTerminalKey(uint8_t&) override { return false; }
  int64_t MillisecondsOfDay() override { return SystemMillisecondsOfDay(); }
  void ToneOn(int16_t) override {}
  void ToneOff() override {}
  void Pause(int16_t milliseconds) override { SleepMilliseconds(milliseconds); }
  void Write(std::string_view text) override { WriteStandardOutput(text); }
  void Randomize() override { SeedFromTimeOfDay(); }
  bool PresetRandom(double&, double) override { return false; }

  void Post(uint8_t key) {
    {
      std::lock_guard lock(mutex_);
      key_queue::Add(key);
    }
    keyArrived_.notify_all();
  }

 private:
  template <typename Duration>
  void WaitUntilKeyOr(Duration duration) {
    std::unique_lock lock(mutex_);
    keyArrived_.wait_for(lock, duration, [] { return key_queue::Waiting(); });
  }

  std::mutex mutex_;
  std::condition_variable keyArrived_;
};

HeadlessBackend Headless;

}  // namespace

Backend& DefaultBackend() {
  return Headless;
}

void UseHeadlessBackend() {
  SetBackend(Headless);
}

void PostKey(uint8_t key) {
  Headless.Post(key);
}
