#pragma once

// The engine built for another platform (varn3-uci.exe under Wine, the arm64 build under qemu)
// against this machine's build of it: the same commands must give the same answers. `LineEnd`
// ends the lines sent to the other build (CR for Windows, as its GUIs send them); the lines it
// answers are read without a CR.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "uci_process.h"

namespace uci_twin {

using std::chrono::milliseconds;
using Lines = std::vector<std::string>;
using Command = std::vector<std::string>;

inline Command WithArguments(Command command, const Lines& arguments) {
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

// What of an answer every run gives alike. The time varies, and the computer's choice among
// moves within a few points of the best is random (so the score, the line and the move): of a
// search's progress its depth and trials stay, of its result the word. The cores counted for
// Threads' maximum may differ too: Linux counts those the process may run on (fewer under
// taskset), Wine every core of the machine.
inline std::string Steady(const std::string& line) {
  if (line.rfind("bestmove ", 0) == 0) return "bestmove";
  if (line.rfind("option name Threads ", 0) == 0) return line.substr(0, line.find(" max "));
  if (line.rfind("info depth ", 0) != 0) return line;
  const size_t depthEnd = line.find(' ', 11);
  const size_t nodes = line.find(" nodes ");
  if (nodes == std::string::npos) return line;
  return line.substr(0, depthEnd) + line.substr(nodes, line.find(' ', nodes + 7) - nodes);
}

// Everything an engine answers to `input`, its input then ending.
inline Lines Answers(const Command& command, const Lines& input, const std::string& lineEnd = "") {
  UciProcess engine(command);
  for (const std::string& line : input) engine.Send(line + lineEnd);
  engine.CloseInput();
  EXPECT_TRUE(engine.ReadToEnd(milliseconds(120'000)));
  EXPECT_EQ(engine.Wait(milliseconds(10'000)), 0);
  Lines answers;
  for (std::string line : engine.Seen()) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    answers.push_back(line);
  }
  return answers;
}

inline Lines SteadyAnswers(const Command& command, const Lines& input,
                           const std::string& lineEnd = "") {
  Lines answers = Answers(command, input, lineEnd);
  for (std::string& line : answers) line = Steady(line);
  return answers;
}

// The handshake and options, searches to a depth from moves and from a FEN, and perft counts.
// (No isready while a search may run: its answer comes at once, among the search's lines.)
inline void ExpectAnswersAsTheBuild(const Command& twin, const Command& build,
                                    const std::string& lineEnd) {
  const struct {
    const char* what;
    Lines input;
  } cases[] = {
      {"handshake and options",
       {"uci", "setoption name Threads value 2", "setoption name Level value 3",
        "setoption name OwnBook value false", "isready", "quit"}},
      {"moves and FEN, searched to a depth",
       {"setoption name OwnBook value false", "position startpos moves e2e4 e7e5 g1f3",
        "go depth 4",
        "position fen r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
        "go depth 4"}},
      {"perft",
       {"position startpos moves d2d4", "go perft 4",
        "position fen 4k3/1P6/8/8/8/8/6p1/4K2R w K - 0 1", "go perft 4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Lines answers = SteadyAnswers(build, c.input);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(SteadyAnswers(twin, c.input, lineEnd), answers);
  }
}

// bench's lines but for the time, its total the engine's signature.
inline void ExpectBenchAsTheBuild(const Command& twin, const Command& build) {
  const Lines built = SteadyAnswers(WithArguments(build, {"bench"}), {});
  const Lines answers = SteadyAnswers(WithArguments(twin, {"bench"}), {});
  ASSERT_FALSE(built.empty());
  ASSERT_FALSE(answers.empty());
  // "Total N trials; P passes: ...": the first pass's trials alone.
  const auto trials = [](const std::string& total) { return total.substr(0, total.find(";")); };
  EXPECT_EQ(trials(built.back()), "Total 70467799 trials");
  EXPECT_EQ(trials(answers.back()), trials(built.back()));
  EXPECT_EQ(Lines(answers.begin(), answers.end() - 1), Lines(built.begin(), built.end() - 1));
}

// Every thread count finds the same move at a fixed depth, under the other platform's threads
// too; in positions with one move clearly best, where the random choice among near equals has
// no say. Four threads, or every core where there are fewer.
inline void ExpectFourThreadsPlayTheMoveOfOne(const Command& twin, const std::string& lineEnd) {
  const unsigned threads = std::min(4u, std::thread::hardware_concurrency());
  if (threads < 2) GTEST_SKIP() << "one core: no search to share";
  const auto bestmove = [&](const std::string& threads, const std::string& position) {
    const Lines answers =
        Answers(twin,
                {"setoption name OwnBook value false", "setoption name Threads value " + threads,
                 position, "go depth 5"},
                lineEnd);
    return answers.empty() ? std::string() : answers.back();
  };
  for (const char* position :
       {"position fen 4k3/8/8/3q4/8/8/3R4/4K3 w - - 0 1",
        "position fen r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4",
        "position fen 2kr3r/ppp2ppp/2n5/2b1p3/4P1n1/2NP1N2/PPP2PPP/R1B1KB1R b KQ - 0 9"}) {
    SCOPED_TRACE(position);
    const std::string one = bestmove("1", position);
    EXPECT_EQ(one.rfind("bestmove ", 0), 0u) << one;
    EXPECT_EQ(bestmove(std::to_string(threads), position), one);
  }
}

// stop ends a long go movetime at once with its move, and quit ends the engine mid-search.
inline void ExpectStopEndsAMovetimeSearchAndQuitTheEngine(const Command& twin,
                                                          const std::string& lineEnd) {
  UciProcess engine(twin);
  engine.Send("position startpos moves e2e4" + lineEnd);
  engine.Send("setoption name OwnBook value false" + lineEnd);
  engine.Send("go movetime 600000" + lineEnd);
  ASSERT_TRUE(engine.WaitFor("info depth", milliseconds(30'000)));
  const auto sent = std::chrono::steady_clock::now();
  engine.Send("stop" + lineEnd);
  ASSERT_TRUE(engine.WaitFor("bestmove ", milliseconds(10'000)));
  EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5));
  engine.Send("go infinite" + lineEnd);
  ASSERT_TRUE(engine.WaitFor("info depth", milliseconds(30'000)));
  engine.Send("quit" + lineEnd);
  EXPECT_EQ(engine.Wait(milliseconds(10'000)), 0);
}

// At the end of its input the engine finishes the search with a limit, answers, and ends.
inline void ExpectEndOfInputLetsTheSearchFinish(const Command& twin, const std::string& lineEnd) {
  const Lines answers = Answers(
      twin, {"setoption name OwnBook value false", "position startpos", "go depth 5"}, lineEnd);
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(answers.back().rfind("bestmove ", 0), 0u) << answers.back();
}

}  // namespace uci_twin
