#include "platform/backends/scripted/scripted_backend.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/console.h"
#include "platform/keys/keyboard.h"
#include "platform/random.h"
#include "platform/speaker.h"
#include "platform/timer.h"

namespace {

class Scripted : public ::testing::Test {
 protected:
  void SetUp() override { scripted::Use(); }
};

TEST_F(Scripted, KeysComeInOrderAndTheKeyTestTakesNone) {
  scripted::PushKeys("aB");
  scripted::PushArrow(72);
  scripted::PushKey(27);
  EXPECT_TRUE(KeyPressed());
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(scripted::KeysLeft(), 5);
  for (int expected : {int{'a'}, int{'B'}, 0, 72, 27}) EXPECT_EQ(ReadKey(), expected);
  EXPECT_FALSE(KeyPressed());
  EXPECT_THROW(ReadKey(), scripted::ScriptExhausted);
  EXPECT_THROW(IdlePause(), scripted::ScriptExhausted);
}

TEST_F(Scripted, TheFastKeyTestSeesAKeyAtOnceAfterManyEmptyTests) {
  for (int i = 0; i < 5000; ++i) ASSERT_FALSE(KeyPressed());
  scripted::PushKey(27);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 27);
  EXPECT_FALSE(KeyPressed());
}

TEST_F(Scripted, TimedKeysWaitForTheirTime) {
  const int64_t start = scripted::Now();
  scripted::PushKeyAt(start + 3000, 'x');
  scripted::PushKeyAt(start + 1000, 'w');
  EXPECT_FALSE(KeyPressed());
  scripted::AdvanceTime(999);
  EXPECT_FALSE(KeyPressed());
  Delay(1);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'w');
  // A read waits (in virtual time) for the next key; idle pauses let time pass meanwhile.
  IdlePause();
  EXPECT_EQ(scripted::Now(), start + 1010);
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_EQ(scripted::Now(), start + 3000);
}

struct TimeCase {
  int hour, minute, second, hundredths;
  int64_t advanceMs;
  std::array<int16_t, 4> expected;
};

class ScriptedTime : public Scripted, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(ScriptedTime, ReadsTheVirtualTimeOfDay) {
  const TimeCase c = GetParam();
  scripted::SetTime(c.hour, c.minute, c.second, c.hundredths);
  scripted::AdvanceTime(c.advanceMs);
  TimeOfDay time;
  GetTime(time);
  EXPECT_EQ((std::array{time.Hour, time.Minute, time.Second, time.Hundredths}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Clock, ScriptedTime,
                         ::testing::Values(TimeCase{12, 0, 0, 0, 0, {12, 0, 0, 0}},
                                           TimeCase{9, 59, 58, 50, 1490, {9, 59, 59, 99}},
                                           TimeCase{9, 59, 58, 50, 1500, {10, 0, 0, 0}},
                                           TimeCase{23, 59, 58, 0, 5000, {0, 0, 3, 0}}));

TEST_F(Scripted, EachReadingCanAdvanceTheClock) {
  scripted::SetTime(8, 0, 0);
  scripted::SetAdvancePerReading(1500);
  TimeOfDay time;
  GetTime(time);
  EXPECT_EQ(time.Second, 1);
  GetTime(time);
  EXPECT_EQ(time.Second, 3);
  EXPECT_EQ(time.Hundredths, 0);
}

TEST_F(Scripted, TonesAreRecordedWithTheirLength) {
  Sound(341);
  Delay(350);
  NoSound();
  Delay(100);
  Sound(181);
  Delay(250);
  NoSound();
  NoSound();
  ASSERT_EQ(scripted::Tones().size(), 2u);
  EXPECT_EQ(scripted::Tones()[0].hertz, 341);
  EXPECT_EQ(scripted::Tones()[0].duration, 350);
  EXPECT_EQ(scripted::Tones()[1].hertz, 181);
  EXPECT_EQ(scripted::Tones()[1].start - scripted::Tones()[0].start, 450);
  EXPECT_EQ(scripted::Tones()[1].duration, 250);
}

TEST_F(Scripted, RandomNumbersFollowTheScriptThenTheSeed) {
  scripted::SetRandomValues({6, 0.25, 0});
  EXPECT_EQ(Random(7), 6);
  EXPECT_EQ(RandomFraction(), 0.25);
  EXPECT_EQ(Random(301), 0);
  scripted::SeedRandom(7);
  const int16_t first = Random(1000);
  scripted::SeedRandom(7);
  EXPECT_EQ(Random(1000), first);
  scripted::SetRandomValues({7});
  EXPECT_THROW(Random(7), std::out_of_range);
}

TEST_F(Scripted, RandomDrawsAreUniformInTheirRange) {
  std::array<int, 11> counts{};
  for (int i = 0; i < 110000; ++i) {
    const int16_t value = Random(11);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 11);
    ++counts[value];
  }
  for (int count : counts) EXPECT_NEAR(count, 10000, 400);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    const double value = RandomFraction();
    ASSERT_GE(value, 0.0);
    ASSERT_LT(value, 1.0);
    sum += value;
  }
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

TEST_F(Scripted, ConsoleTextIsCaptured) {
  ConsoleWrite("EGA/VGA");
  ConsoleWriteLine(": no display");
  EXPECT_EQ(scripted::ConsoleText(), "EGA/VGA: no display\n");
  scripted::Use();
  EXPECT_EQ(scripted::ConsoleText(), "");
}

}  // namespace
