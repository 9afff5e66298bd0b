#include "platform/backends/window/square_wave.h"

#include "platform/backends/tone_shape.h"
#include "platform/backends/window/quiet_standard_error.h"

namespace {

constexpr double Amplitude = ToneLevel * 32767;

}  // namespace

void SquareWave::Open() {
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec wanted{};
  wanted.freq = rate_;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  wanted.callback = &SquareWave::Fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  rate_ = obtained.freq;
  SDL_PauseAudioDevice(device_, 0);
}

void SquareWave::Close() {
  QuietStandardError quiet;
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  on_ = false;
}

void SquareWave::Start(int16_t hertz) {
  hertz_ = hertz;
  on_ = hertz > 0;
}

void SquareWave::Stop() {
  on_ = false;
}

void SquareWave::Fill(void* self, Uint8* stream, int length) {
  static_cast<SquareWave*>(self)->Render(reinterpret_cast<int16_t*>(stream),
                                         length / static_cast<int>(sizeof(int16_t)));
}

void SquareWave::Render(int16_t* samples, int count) {
  const bool on = on_;
  if (on) playing_ = hertz_;  // a fading tone keeps its pitch
  const double target = on ? 1.0 : 0.0;
  const double fadeStep = 1.0 / (ToneFadeSeconds * rate_);
  const double phaseStep = static_cast<double>(playing_) / rate_;
  for (int i = 0; i < count; ++i) {
    if (gain_ < target) gain_ = std::min(target, gain_ + fadeStep);
    if (gain_ > target) gain_ = std::max(target, gain_ - fadeStep);
    phase_ += phaseStep;
    if (phase_ >= 1) phase_ -= 1;
    samples[i] = static_cast<int16_t>((phase_ < 0.5 ? Amplitude : -Amplitude) * gain_);
  }
}
