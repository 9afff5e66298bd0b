#include "platform/backends/scripted/scripted_backend.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/backend.h"
#include "platform/graphics/framebuffer.h"
#include "platform/keys/keyboard.h"
#include "platform/random.h"

namespace scripted {
namespace {

constexpr int64_t Noon = 12 * 3600 * 1000;
constexpr int64_t IdleStep = 10;  // virtual milliseconds one IdlePause lets pass

struct TimedKey {
  int64_t due;
  uint8_t key;
};

class ScriptedBackend final : public Backend {
 public:
  void Reset() {
    timedKeys_.clear();
    now_ = Noon;
    advancePerReading_ = 0;
    tones_.clear();
    toneOn_ = false;
    presets_.clear();
    console_.clear();
    keyWaitHandler_ = nullptr;
    SeedGenerator(1);
  }

  bool OpenDisplay() override { return true; }
  void CloseDisplay() override {}
  void Service() override {}

  void WaitForKey() override {
    if (timedKeys_.empty()) AskForKeys();
    if (key_queue::Waiting()) return;
    if (timedKeys_.empty()) throw ScriptExhausted("a key read with no key left in the script");
    SetNow(std::max(now_, timedKeys_.front().due));
  }

  void Idle() override {
    if (timedKeys_.empty()) AskForKeys();
    if (key_queue::Waiting()) return;
    if (timedKeys_.empty()) throw ScriptExhausted("a key wait with no key left in the script");
    SetNow(now_ + IdleStep);
  }

  bool ReadTerminalKey(uint8_t&) override { return false; }

  int64_t MillisecondsOfDay() override {
    SetNow(now_ + advancePerReading_);
    return now_;
  }

  void ToneOn(int16_t hertz) override {
    if (toneOn_) ToneOff();
    tones_.push_back({hertz, now_, 0});
    toneOn_ = true;
  }

  void ToneOff() override {
    if (!toneOn_) return;
    tones_.back().duration = now_ - tones_.back().start;
    toneOn_ = false;
  }

  void Pause(int16_t milliseconds) override { SetNow(now_ + std::max<int16_t>(milliseconds, 0)); }
  void Write(std::string_view text) override { console_.append(text); }
  void Randomize() override {}

  bool PresetRandom(double& value, double bound) override {
    if (presets_.empty()) return false;
    value = presets_.front();
    presets_.pop_front();
    if (value < 0 || value >= bound || (bound != 1 && value != std::floor(value)))
      throw std::out_of_range("a scripted random value outside what the program asked for");
    return true;
  }

  // The program waits and the script has nothing more: the test may type something.
  void AskForKeys() {
    if (keyWaitHandler_ && !key_queue::Waiting()) keyWaitHandler_();
  }

  void PushTimedKey(int64_t due, uint8_t key) {
    const auto after = std::upper_bound(timedKeys_.begin(), timedKeys_.end(), due,
                                        [](int64_t at, const TimedKey& k) { return at < k.due; });
    timedKeys_.insert(after, {due, key});
    ReleaseDueKeys();
  }

  // Moves the clock; keys that have come due join the queue.
  void SetNow(int64_t milliseconds) {
    now_ = milliseconds;
    ReleaseDueKeys();
  }

  int KeysLeft() const {
    return static_cast<int>(timedKeys_.size()) +
           static_cast<int>(key_queue::Added.load() - key_queue::Taken.load());
  }

  int64_t now_ = Noon;
  int64_t advancePerReading_ = 0;
  std::vector<Tone> tones_;
  std::deque<double> presets_;
  std::string console_;
  std::function<void()> keyWaitHandler_;

 private:
  void ReleaseDueKeys() {
    while (!timedKeys_.empty() && timedKeys_.front().due <= now_) {
      key_queue::Add(timedKeys_.front().key);
      timedKeys_.pop_front();
    }
  }

  std::deque<TimedKey> timedKeys_;
  bool toneOn_ = false;
};

ScriptedBackend Script;

}  // namespace

void Use() {
  SetBackend(Script);
  Script.Reset();
  key_queue::Clear();
  ResetGraphics();
}

void PushKey(uint8_t key) {
  key_queue::Add(key);
}

void PushKeys(std::string_view keys) {
  for (char key : keys) PushKey(static_cast<uint8_t>(key));
}

void SetKeyWaitHandler(std::function<void()> handler) {
  Script.keyWaitHandler_ = std::move(handler);
}

void PushArrow(uint8_t scanCode) {
  PushKey(KeyExtended);
  PushKey(scanCode);
}

void PushKeyAt(int64_t virtualMilliseconds, uint8_t key) {
  Script.PushTimedKey(virtualMilliseconds, key);
}

int KeysLeft() {
  return Script.KeysLeft();
}

void SetTime(int hour, int minute, int second, int hundredths) {
  Script.SetNow(((hour * 60 + minute) * 60 + second) * int64_t{1000} + hundredths * 10);
}

void AdvanceTime(int64_t milliseconds) {
  Script.SetNow(Script.now_ + milliseconds);
}
void SetAdvancePerReading(int64_t milliseconds) {
  Script.advancePerReading_ = milliseconds;
}
int64_t Now() {
  return Script.now_;
}

const std::vector<Tone>& Tones() {
  return Script.tones_;
}

void SetRandomValues(std::initializer_list<double> values) {
  Script.presets_.assign(values.begin(), values.end());
}

void SeedRandom(uint32_t seed) {
  SeedGenerator(seed);
}

const std::string& ConsoleText() {
  return Script.console_;
}

}  // namespace scripted
