#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../uci_process.h"

// The search on every core, through the engine's process: a stop or the time limit ends all of
// its threads' searching at once.
namespace {

using std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

const int kCores = static_cast<int>(std::thread::hardware_concurrency());

// A bound that only catches a search that does not stop, well past any scheduler's delay on a
// loaded machine; how promptly it stops is measured by bench/latency_bench.cpp.
constexpr int kPromptMilliseconds = 5000;

// Processor time a process or thread has used, in clock ticks: user and system time from the
// stat file in its /proc folder.
long ProcessorTicks(const std::filesystem::path& folder) {
  std::ifstream stat(folder / "stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long user = 0, system = 0;
  for (int number = 3; fields >> field; ++number) {
    if (number == 14) user = std::stol(field);
    if (number == 15) system = std::stol(field);
  }
  return user + system;
}

std::filesystem::path ProcessFolder(pid_t pid) {
  return "/proc/" + std::to_string(pid);
}

long ProcessorTicks(pid_t pid) {
  return ProcessorTicks(ProcessFolder(pid));
}

// Each thread's processor ticks, by thread id.
std::map<std::string, long> ThreadTicks(pid_t pid) {
  std::map<std::string, long> ticks;
  for (const auto& thread : std::filesystem::directory_iterator(ProcessFolder(pid) / "task"))
    ticks[thread.path().filename()] = ProcessorTicks(thread.path());
  return ticks;
}

// After the search, no thread may go on using the processor.
void ExpectIdle(const UciProcess& engine) {
  std::this_thread::sleep_for(milliseconds(50));
  const long before = ProcessorTicks(engine.Pid());
  std::this_thread::sleep_for(milliseconds(500));
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  EXPECT_LE(ProcessorTicks(engine.Pid()) - before, ticksPerSecond / 20) << "ticks in half a second";
}

class ThreadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kCores < 2) GTEST_SKIP() << "one core: no search to share";
    engine.Send("setoption name OwnBook value false");
    engine.Send("setoption name Threads value " + std::to_string(kCores));
    engine.Send("position startpos moves e2e4");
    engine.Send("isready");
    ASSERT_TRUE(engine.WaitFor("readyok", kLineWait));
    engine.ForgetSeen();
  }

  UciProcess engine{{VARN3_UCI}};
};

TEST_F(ThreadsTest, StopEndsEveryThreadsSearchAtOnce) {
  engine.Send("go infinite");
  std::this_thread::sleep_for(milliseconds(1500));
  // Threads that ran, not cores' worth of time, which a loaded machine may not have to give.
  const std::map<std::string, long> before = ThreadTicks(engine.Pid());
  std::this_thread::sleep_for(milliseconds(500));
  int busy = 0;
  for (const auto& [thread, ticks] : ThreadTicks(engine.Pid())) {
    const auto earlier = before.find(thread);
    if (ticks > (earlier == before.end() ? 0 : earlier->second)) ++busy;
  }
  EXPECT_GE(busy, 2) << "threads that searched in half a second";
  const auto stop = SteadyClock::now();
  engine.Send("stop");
  ASSERT_TRUE(engine.WaitFor("bestmove", kLineWait));
  EXPECT_LE(std::chrono::duration_cast<milliseconds>(SteadyClock::now() - stop).count(),
            kPromptMilliseconds);
  ExpectIdle(engine);
}

TEST_F(ThreadsTest, TheTimeLimitEndsEveryThreadsSearch) {
  const auto start = SteadyClock::now();
  engine.Send("go movetime 1000");
  ASSERT_TRUE(engine.WaitFor("bestmove", kLineWait));
  EXPECT_LE(std::chrono::duration_cast<milliseconds>(SteadyClock::now() - start).count(),
            1000 + kPromptMilliseconds);
  ExpectIdle(engine);
}

TEST(ThreadsBenchTest, RunsOnTheThreadsItIsGiven) {
  if (kCores < 2) GTEST_SKIP() << "one core: bench takes no count but 1";
  UciProcess bench({VARN3_UCI, "bench", "2"});
  ASSERT_TRUE(bench.WaitFor("Total ", milliseconds(120000)));
  EXPECT_EQ(bench.Seen()[bench.Seen().size() - 2], "info string bench on 2 threads");
  EXPECT_EQ(bench.Wait(kLineWait), 0);
}

// Other counts are refused, with the counts it takes.
TEST(ThreadsBenchTest, TakesAThreadCountFromOneToTheCores) {
  UciProcess engine({VARN3_UCI});
  for (const std::string& count :
       {std::string("0"), std::to_string(kCores + 1), std::string("x")}) {
    engine.Send("bench " + count);
    EXPECT_TRUE(engine.WaitFor(
        "info string bench takes a thread count from 1 to " + std::to_string(kCores), kLineWait))
        << count;
  }
}

// So are they on the command line, with the same words, in the one line of the refusal.
TEST(ThreadsBenchTest, TheCommandLineRefusesOtherCountsWithTheCountsItTakes) {
  for (const std::string& count :
       {std::string("0"), std::to_string(kCores + 1), std::string("x")}) {
    const std::string command = std::string(VARN3_UCI) + " bench " + count + " 2>&1 </dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) said += buffer;
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 2) << count;
    EXPECT_EQ(said, "varn3-uci: bench takes a thread count from 1 to " + std::to_string(kCores) +
                        ", the number of cores, not '" + count +
                        "' (varn3-uci --help tells the usage)\n");
  }
}

}  // namespace
