#pragma once

#include <cstdint>
#include <string_view>

// What a backend supplies under the shared platform code: the display for the framebuffer,
// events, time of day, tones, pauses and console output. The graphics operations, the key
// queue and the random generator are shared and know no backend.
class Backend {
 public:
  // Opens the display; on failure returns false with the reason in DisplayFailure().
  virtual bool OpenDisplay() = 0;
  virtual void CloseDisplay() = 0;

  // Handles pending events and shows the framebuffer when it changed. Called often: from the
  // key test every few milliseconds and from every wait.
  virtual void Service() = 0;
  // Returns once a key is queued.
  virtual void WaitForKey() = 0;
  // Waits a few milliseconds or until a key is queued, servicing as it goes.
  virtual void Idle() = 0;
  // True when key reads go to the terminal instead (the window has closed), with the key read.
  virtual bool ReadTerminalKey(uint8_t& key) = 0;

  virtual int64_t MillisecondsOfDay() = 0;
  virtual void ToneOn(int16_t hertz) = 0;
  virtual void ToneOff() = 0;
  virtual void Pause(int16_t milliseconds) = 0;
  virtual void Write(std::string_view text) = 0;

  // Seeds the shared generator (the real backends from the time of day).
  virtual void Randomize() = 0;
  // A value the test wants the next random draw below `bound` to give; false when none is.
  virtual bool PresetRandom(double& value, double bound) = 0;

 protected:
  ~Backend() = default;
};

void SetBackend(Backend& backend);
Backend& ActiveBackend();

// Why the display could not be opened, for the graphics error message.
std::string_view DisplayFailure();
void SetDisplayFailure(std::string_view reason);

// Services the backend when a few milliseconds have passed since it was last serviced.
void ServiceWhenDue();
void NoteServiced();
