#include "platform/backends/window/square_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The loudness of each sample: for a square wave, its amplitude times the fade.
std::vector<int> Envelope(SquareWave& wave, int count) {
  std::vector<int16_t> samples(count);
  wave.Render(samples.data(), count);
  std::vector<int> envelope(count);
  std::transform(samples.begin(), samples.end(), envelope.begin(),
                 [](int16_t sample) { return std::abs(sample); });
  return envelope;
}

int SignChanges(SquareWave& wave, int count) {
  std::vector<int16_t> samples(count);
  wave.Render(samples.data(), count);
  int changes = 0;
  for (int i = 1; i < count; ++i) changes += (samples[i - 1] < 0) != (samples[i] < 0);
  return changes;
}

// Without an open device the wave is still rendered: it is what the audio thread plays.
TEST(SquareWave, TonesFadeInAndOutAtTheirPitchWithoutClicks) {
  SquareWave wave;
  const int rate = wave.Rate();
  const int fade = rate / 100;  // well past the fade's length
  const std::vector<int> before = Envelope(wave, 512);
  EXPECT_EQ(*std::max_element(before.begin(), before.end()), 0) << "silent until a tone starts";

  wave.Start(341);
  const std::vector<int> rising = Envelope(wave, fade);
  const int loudness = rising.back();
  EXPECT_GT(loudness, 2000) << "audible";
  EXPECT_LT(rising.front(), loudness / 8) << "a tone starts faded in";
  EXPECT_TRUE(std::is_sorted(rising.begin(), rising.end()));
  EXPECT_NEAR(SignChanges(wave, rate), 2 * 341, 2);

  wave.Stop();
  const std::vector<int> falling = Envelope(wave, fade);
  EXPECT_GT(falling.front(), loudness * 9 / 10) << "a tone ends faded out";
  EXPECT_TRUE(std::is_sorted(falling.rbegin(), falling.rend()));
  EXPECT_EQ(falling.back(), 0) << "silent again";
}

}  // namespace
