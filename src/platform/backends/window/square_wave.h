#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>

// The speaker: a square wave through SDL audio. Tones fade in and out over a few milliseconds
// so that switching them makes no click. Without an audio device it stays silent.
class SquareWave {
 public:
  void Open();
  void Close();
  void Start(int16_t hertz);
  void Stop();

  // The next samples at `rate` per second, as the audio thread asks for them.
  void Render(int16_t* samples, int count);
  int Rate() const { return rate_; }

 private:
  static void Fill(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  int rate_ = 44100;
  std::atomic<int32_t> hertz_{0};
  std::atomic<bool> on_{false};
  // Used by the audio thread only.
  double phase_ = 0;
  double gain_ = 0;
  int32_t playing_ = 0;
};
