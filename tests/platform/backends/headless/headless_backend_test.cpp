#include "platform/backends/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/backends/scripted/scripted_backend.h"
#include "platform/keys/keyboard.h"
#include "platform/timer.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    scripted::Use();
    UseHeadlessBackend();
  }
  void TearDown() override { scripted::Use(); }
};

// Polls as the program's waiting loops do, for at most two seconds.
bool KeyArrivesWhilePolling() {
  const auto deadline = steady_clock::now() + std::chrono::seconds(2);
  while (!KeyPressed())
    if (steady_clock::now() > deadline)
      return false;
    else
      IdlePause();
  return true;
}

TEST_F(Headless, KeysPostedFromAnotherThreadReachTheProgramInOrder) {
  std::thread poster([] {
    std::this_thread::sleep_for(milliseconds(30));
    PostKey(27);
    PostKey(0);
    PostKey(72);
  });
  ASSERT_TRUE(KeyArrivesWhilePolling());
  poster.join();
  EXPECT_EQ(ReadKey(), 27);
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 72);
  EXPECT_FALSE(KeyPressed());
}

TEST_F(Headless, TheSearchsKeyTestSeesAPostedKeyWithinMilliseconds) {
  std::thread poster([] {
    std::this_thread::sleep_for(milliseconds(20));
    PostKey(27);
  });
  const auto deadline = steady_clock::now() + std::chrono::seconds(2);
  bool seen = false;
  while (!seen && steady_clock::now() < deadline) seen = KeyPressed();
  poster.join();
  EXPECT_TRUE(seen);
}

TEST_F(Headless, IdlePausesWaitOnTheRealClock) {
  TimeOfDay before;
  GetTime(before);
  const auto start = steady_clock::now();
  for (int i = 0; i < 20; ++i) IdlePause();
  const auto wall = steady_clock::now() - start;
  EXPECT_GE(wall, milliseconds(150));
  TimeOfDay after;
  GetTime(after);
  const int passed =
      (after.Second * 100 + after.Hundredths - before.Second * 100 - before.Hundredths + 6000) %
      6000;
  EXPECT_GE(passed, 15);
}

}  // namespace
