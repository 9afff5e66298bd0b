#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../stockfish.h"
#include "../uci_process.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "uci_lines.h"

// What a GUI asks of an engine for analysis and matches: limits of trials, of root moves and
// to a mate, and pondering, on one thread and on every core.
namespace {

using std::chrono::milliseconds;

const int kCores = static_cast<int>(std::thread::hardware_concurrency());

// The trials a thread may run on past a trial limit: it sees the limit at its clock refresh.
constexpr int64_t kTrialsPerRefresh = 200;

std::vector<int> ThreadCounts() {
  return kCores > 1 ? std::vector<int>{1, kCores} : std::vector<int>{1};
}

// The moves after " pv " in an info line.
std::vector<std::string> PvOf(const std::string& line) {
  std::istringstream words(line.substr(line.find(" pv ") + 4));
  std::vector<std::string> moves;
  for (std::string move; words >> move;) moves.push_back(move);
  return moves;
}

std::string Joined(const std::vector<std::string>& moves) {
  std::string text;
  for (const std::string& move : moves) text += (text.empty() ? "" : " ") + move;
  return text;
}

// An info line's score as one scale, the engine's mates above and its being mated below every
// score in centipawns, nearer mates further out.
int64_t ScoreValue(const std::string& line) {
  const size_t at = line.find(" score ");
  std::istringstream words(line.substr(at + 7));
  std::string kind;
  int64_t value = 0;
  words >> kind >> value;
  if (kind == "cp") return value;
  return value > 0 ? 1000000 - value : -1000000 - value;
}

bool IsPvLine(const std::string& line) {
  return line.rfind("info depth ", 0) == 0 && line.find(" pv ") != std::string::npos;
}

class AnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scripted::Use();
    engine.Send("setoption name OwnBook value false");
  }

  void UseThreads(int threads) {
    engine.Send("setoption name Threads value " + std::to_string(threads));
    engine.Send("isready");
    ASSERT_TRUE(engine.WaitFor("readyok", kLineWait));
    engine.ForgetSeen();
  }

  // The lines of one go, up to and including its bestmove.
  std::vector<std::string> Answer(const std::string& position, const std::string& go,
                                  milliseconds timeout = milliseconds(30000)) {
    engine.ForgetSeen();
    engine.Send("position " + position);
    engine.Send(go);
    EXPECT_TRUE(engine.WaitFor("bestmove", timeout)) << position << ": " << go;
    return engine.Seen();
  }

  UciProcess engine{{VARN3_UCI}};
};

TEST_F(AnalysisTest, NodesEndTheSearchWithinARefreshOfEveryThread) {
  const std::string position = "startpos moves e2e4 e7e5 g1f3";
  for (const int threads : ThreadCounts()) {
    UseThreads(threads);
    for (const int64_t nodes : {20000, 400000}) {
      const std::vector<std::string> lines =
          Answer(position, "go nodes " + std::to_string(nodes), milliseconds(10000));
      ASSERT_GE(lines.size(), 2u);
      const std::string& figures = lines[lines.size() - 2];
      ASSERT_EQ(figures.rfind("info nodes ", 0), 0u) << figures;
      const int64_t trials = std::stoll(Field(figures, "nodes"));
      EXPECT_LE(trials, nodes + kTrialsPerRefresh * threads) << threads << " threads";
      // A thread that finds no task left, or the others stopped, gives back the rest of its
      // claim unused.
      EXPECT_GT(trials, nodes - kTrialsPerRefresh * threads) << threads << " threads";
      EXPECT_TRUE(Legal(position, BestMoveOf(lines.back())));
    }
  }
}

// Not the move the engine would choose, nor any other outside the list, is searched, told or
// played; words that name no move the search can play are named and left out.
TEST_F(AnalysisTest, SearchMovesKeepTheSearchToTheirMoves) {
  struct Case {
    const char* position;
    std::vector<std::string> moves;
    const char* refused;  // a word left out, if any
  };
  const Case cases[] = {
      {"fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", {"g1f2", "a1a7"}, nullptr},
      {"startpos moves e2e4 e7e5", {"a2a3", "h2h4"}, "e1g1"},
      {"startpos moves d2d4", {"g8f6"}, "zz"},
  };
  for (const int threads : ThreadCounts()) {
    UseThreads(threads);
    for (const Case& c : cases) {
      std::string go = "go depth 4 searchmoves";
      for (const std::string& move : c.moves) go += " " + move;
      if (c.refused != nullptr) go += std::string(" ") + c.refused;
      const std::vector<std::string> lines = Answer(c.position, go);
      const auto listed = [&c](const std::string& move) {
        return std::find(c.moves.begin(), c.moves.end(), move) != c.moves.end();
      };
      for (const std::string& line : lines) {
        for (const char* field : {"pv", "currmove"}) {
          const std::string move = Field(line, field);
          EXPECT_TRUE(move.empty() || listed(move)) << line;
        }
      }
      EXPECT_TRUE(listed(BestMoveOf(lines.back()))) << lines.back();
      if (c.refused != nullptr) {
        EXPECT_EQ(lines.front(), std::string("info string searchmoves leaves out ") + c.refused +
                                     ": not a move the search can play");
      }
    }
  }
}

TEST_F(AnalysisTest, MateFindsAMateInTwoForEitherSide) {
  struct Case {
    const char* position;
    const char* go;
    const char* score;  // the score told last, nullptr where no mate is to be found
    const char* move;
  };
  const Case cases[] = {
      {"fen 7k/8/5K2/8/8/8/8/R7 w - - 0 1", "go mate 2", "score mate 2", "f6f7"},
      {"fen r7/8/8/8/8/5k2/8/7K b - - 0 1", "go mate 2", "score mate 2", "f3f2"},
      {"startpos moves e2e4 e7e5", "go mate 1", nullptr, nullptr},
  };
  for (const int threads : ThreadCounts()) {
    UseThreads(threads);
    for (const Case& c : cases) {
      const std::vector<std::string> lines = Answer(c.position, c.go);
      const std::string& last = lines[lines.size() - 2];
      if (c.score == nullptr) {
        EXPECT_EQ(last.find("score mate"), std::string::npos) << last;
        EXPECT_EQ(Field(last, "depth"), "3") << last;
      } else {
        EXPECT_NE(last.find(c.score), std::string::npos) << c.position << ": " << last;
      }
      if (c.move != nullptr) {
        EXPECT_EQ(BestMoveOf(lines.back()), c.move) << c.position;
      }
      EXPECT_TRUE(Legal(c.position, BestMoveOf(lines.back()))) << c.position;
    }
  }
}

// A ponder search answers once, after ponderhit within the go's time from then on, or at once
// on stop; it answers isready while it runs, and never ends by itself.
TEST_F(AnalysisTest, PonderAnswersOnceOnPonderhitOrStop) {
  const std::string position = "startpos moves e2e4 e7e5 g1f3 b8c6";
  for (const int threads : ThreadCounts()) {
    UseThreads(threads);
    for (const char* end : {"ponderhit", "stop"}) {
      engine.ForgetSeen();
      engine.Send("position " + position);
      engine.Send("go ponder movetime 300");
      EXPECT_FALSE(engine.WaitFor("bestmove", milliseconds(1000))) << "no answer while pondering";
      engine.Send("isready");
      ASSERT_TRUE(engine.WaitFor("readyok", kLineWait));
      const auto sent = std::chrono::steady_clock::now();
      engine.Send(end);
      const auto bestmove = engine.WaitFor("bestmove", kLineWait);
      ASSERT_TRUE(bestmove) << end;
      const auto took =
          std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - sent);
      EXPECT_LE(took.count(), 10000) << end;
      // The driver deepens until three fifths of the move time, on a clock started at ponderhit.
      if (std::string(end) == "ponderhit") {
        EXPECT_GE(took.count(), 150);
      }
      EXPECT_TRUE(Legal(position, BestMoveOf(*bestmove)));
      engine.Send("isready");
      ASSERT_TRUE(engine.WaitFor("readyok", kLineWait));
      const std::vector<std::string>& lines = engine.Seen();
      EXPECT_EQ(
          std::count_if(lines.begin(), lines.end(),
                        [](const std::string& line) { return line.rfind("bestmove", 0) == 0; }),
          1)
          << end;
    }
  }
}

// The moves a line holds: 2N - 1 for a mate in N, 2N for a side mated in N, its depth else.
size_t WholeLength(const std::string& line) {
  const size_t at = line.find(" score mate ");
  if (at == std::string::npos) return std::stoul(Field(line, "depth"));
  const int moves = std::stoi(line.substr(at + 12));
  return static_cast<size_t>(moves > 0 ? 2 * moves - 1 : -2 * moves);
}

// Every move of the line is legal by the game's rules, and the line is whole: a mate's line
// runs to the mate, any other to its depth, unless a mate or a stalemate ends it sooner.
void ExpectWholeLine(const std::string& position, const std::string& line,
                     const std::string& context) {
  const std::vector<std::string> pv = PvOf(line);
  const LineEnd end = EndAfter(position, Joined(pv));
  EXPECT_NE(end, LineEnd::Illegal) << context << ": " << line;
  if (line.find(" score mate ") != std::string::npos) {
    EXPECT_EQ(pv.size(), WholeLength(line)) << context << ": " << line;
    EXPECT_EQ(end, LineEnd::Mate) << context << ": " << line;
  } else {
    EXPECT_TRUE(pv.size() == WholeLength(line) ||
                (pv.size() < WholeLength(line) && end != LineEnd::Open))
        << context << ": " << line;
  }
}

// The last line told as the first, "" when there is none.
std::string LastFirstLine(const std::vector<std::string>& lines) {
  std::string lastPv;
  for (const std::string& line : lines) {
    const std::string number = Field(line, "multipv");
    if (IsPvLine(line) && (number.empty() || number == "1")) lastPv = line;
  }
  return lastPv;
}

// The last line told as the first is that of the move played; its second move, where it has
// one, is the expected reply.
void ExpectTheMovePlayed(const std::vector<std::string>& lines, const std::string& context) {
  const std::string lastPv = LastFirstLine(lines);
  ASSERT_FALSE(lastPv.empty()) << context;
  const std::vector<std::string> played = PvOf(lastPv);
  const std::string expected =
      "bestmove " + played[0] + (played.size() > 1 ? " ponder " + played[1] : "");
  EXPECT_EQ(lines.back(), expected) << context << ": " << lastPv;
}

// Every line told is whole and legal; the MultiPV lines of an iteration come best first, each
// with its number; the move played is the first line's.
TEST_F(AnalysisTest, LinesAreWholeAndLegalAndMultiPvLinesComeBestFirst) {
  const char* const positions[] = {
      "startpos moves e2e4 e7e5 g1f3 b8c6 f1b5",
      "fen r2q1rk1/1b2bppp/p2ppn2/1p6/3NP3/1BN1B3/PPP2PPP/R2QR1K1 w - - 0 12",
      "fen 7k/8/5K2/8/8/8/8/R7 w - - 0 1",
      "fen 8/1P4k1/8/8/8/8/6K1/8 w - - 0 1",
      // Lines the search's own line cut short: every reply lost alike, an illegal one was kept.
      "fen 1n2q3/2p2p1r/3pbkpn/1Nr3Np/1P1PpP2/4PR2/PB5P/3R2K1 b - - 0 29",
      "fen 4q1rk/2p3bP/bP2p3/2Pp3Q/1P1P1p1P/R3P2N/3n1KP1/1NB4R w - - 5 29",
      "fen 2k1q2r/rpp2ppp/2nbp3/pP1Q1bN1/4n3/B2BPK2/P1PP2PP/RN5R w - - 5 16",
  };
  engine.Send("setoption name Ponder value true");
  for (const int threads : ThreadCounts()) {
    UseThreads(threads);
    for (const int multiPv : {1, 3}) {
      engine.Send("setoption name MultiPV value " + std::to_string(multiPv));
      for (const char* position : positions) {
        const std::vector<std::string> lines = Answer(position, "go depth 4");
        const std::string context = std::string(position) + ", MultiPV " + std::to_string(multiPv) +
                                    ", " + std::to_string(threads);
        int lastNumber = 0;
        int64_t lastScore = 0;
        for (const std::string& line : lines) {
          if (!IsPvLine(line)) continue;
          ExpectWholeLine(position, line, context);
          const std::string number = Field(line, "multipv");
          EXPECT_EQ(number.empty(), multiPv == 1) << context << ": " << line;
          if (number.empty()) continue;
          const int k = std::stoi(number);
          EXPECT_TRUE(k == 1 || k == lastNumber + 1) << context << ": " << line;
          EXPECT_LE(k, multiPv) << line;
          if (k > 1) {
            EXPECT_LE(ScoreValue(line), lastScore) << context << ": " << line;
          }
          lastNumber = k;
          lastScore = ScoreValue(line);
        }
        ExpectTheMovePlayed(lines, context);
      }
    }
  }
}

// Mates in 1 to 3 for each side, through a promotion, and a side mated: the line runs to the
// mate, and the ponder move is its second move.
TEST_F(AnalysisTest, AMatesLineRunsToTheMate) {
  struct Case {
    const char* position;
    const char* go;
    const char* score;
  };
  const Case cases[] = {
      {"fen 1r2k3/1R2r3/8/p1p2K1p/P1ppP3/4N1RP/2P2B2/3Q1B2 w - - 10 45", "go mate 2", "mate 2"},
      {"fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "go mate 1", "mate 1"},
      {"fen r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1", "go mate 1", "mate 1"},
      {"fen 7k/8/5K2/8/8/8/8/R7 w - - 0 1", "go mate 2", "mate 2"},
      {"fen r7/8/8/8/8/5k2/8/7K b - - 0 1", "go mate 2", "mate 2"},
      {"fen 8/1B6/8/8/k7/4Q3/1K6/8 w - - 0 1", "go mate 3", "mate 3"},
      {"fen 8/1k6/8/8/K7/4q3/1b6/8 b - - 0 1", "go mate 3", "mate 3"},
      {"fen 7k/5P2/6K1/8/8/8/8/8 w - - 0 1", "go mate 1", "mate 1"},
      {"fen 8/8/8/8/8/6k1/5p2/7K b - - 0 1", "go mate 1", "mate 1"},
      {"fen 3q1bnr/r1p1kp2/1pPp2bp/4p2Q/p7/B1P1P1PB/P1NP1P2/R2K2NR b - - 3 15",
       "go depth 4 searchmoves a7a6 g8f6", "mate -1"},
  };
  engine.Send("setoption name Ponder value true");
  for (const int threads : ThreadCounts()) {
    UseThreads(threads);
    for (const int multiPv : {1, 3}) {
      engine.Send("setoption name MultiPV value " + std::to_string(multiPv));
      for (const Case& c : cases) {
        const std::vector<std::string> lines = Answer(c.position, c.go);
        const std::string context = std::string(c.position) + ", MultiPV " +
                                    std::to_string(multiPv) + ", " + std::to_string(threads);
        const std::string last = LastFirstLine(lines);
        EXPECT_EQ(Field(last, "score") + " " + Field(last, Field(last, "score")), c.score)
            << context << ": " << last;
        for (const std::string& line : lines)
          if (IsPvLine(line)) ExpectWholeLine(c.position, line, context);
        ExpectTheMovePlayed(lines, context);
      }
    }
  }
}

// Where the allowed moves tie, the move played is the one the first line names, and every
// line has its number.
TEST_F(AnalysisTest, TheMovePlayedIsTheFirstLinesWhereMovesTie) {
  const std::string position =
      "fen 3q1bnr/r1p1kp2/1pPp2bp/4p2Q/p7/B1P1P1PB/P1NP1P2/R2K2NR b - - 3 15";
  engine.Send("setoption name MultiPV value 3");
  engine.Send("setoption name Ponder value true");
  for (const int threads : ThreadCounts()) {
    UseThreads(threads);
    // The root's noise decides which of the two comes first: a few runs meet both.
    for (int run = 0; run < 4; ++run) {
      const std::vector<std::string> lines = Answer(position, "go depth 4 searchmoves a7a6 g8f6");
      for (const std::string& line : lines) {
        if (IsPvLine(line)) {
          EXPECT_FALSE(Field(line, "multipv").empty()) << line;
        }
      }
      ExpectTheMovePlayed(lines, std::to_string(threads) + " threads");
    }
  }
}

// A search stopped partway through an iteration: its depths never go down, and the last line
// is that of the move played, whatever depth chose it.
TEST_F(AnalysisTest, AStoppedSearchEndsWithTheLineOfTheMovePlayed) {
  const std::string position =
      "startpos moves e2e4 e7e5 g1f3 g8f6 f3e5 d8e7 f2f4 d7d5 f1e2 d5e4 b1c3";
  for (const int threads : ThreadCounts()) {
    UseThreads(threads);
    for (const int wait : {300, 1150}) {
      for (const char* go : {"go infinite", "go ponder"}) {
        engine.ForgetSeen();
        engine.Send("position " + position);
        engine.Send(go);
        std::this_thread::sleep_for(milliseconds(wait));
        engine.Send("stop");
        ASSERT_TRUE(engine.WaitFor("bestmove", milliseconds(30000))) << go;
        const std::vector<std::string>& lines = engine.Seen();
        int depth = 0;
        for (const std::string& line : lines) {
          if (line.rfind("info depth ", 0) != 0) continue;
          EXPECT_GE(std::stoi(Field(line, "depth")), depth) << go << ": " << line;
          depth = std::stoi(Field(line, "depth"));
        }
        std::string lastPv;
        for (const std::string& line : lines)
          if (IsPvLine(line)) lastPv = line;
        ASSERT_FALSE(lastPv.empty()) << go;
        EXPECT_EQ(PvOf(lastPv)[0], BestMoveOf(lines.back())) << go << ": " << lastPv;
        ExpectWholeLine(position, lastPv, go);
      }
    }
  }
}

// nodes, time and nps count from the go, also after a ponderhit: the search runs on past it, and
// tells its figures at least once a second.
TEST_F(AnalysisTest, TheFiguresAfterAPonderhitCountFromTheGo) {
  const std::string position = "startpos moves e2e4 e7e5 g1f3 b8c6";
  for (const int threads : ThreadCounts()) {
    UseThreads(threads);
    engine.ForgetSeen();
    engine.Send("position " + position);
    engine.Send("go ponder movetime 3000");
    std::this_thread::sleep_for(milliseconds(1000));
    engine.Send("ponderhit");
    ASSERT_TRUE(engine.WaitFor("bestmove", milliseconds(30000)));
    std::string last;
    for (const std::string& line : engine.Seen()) {
      if (Field(line, "nodes").empty()) continue;
      const int64_t nodes = std::stoll(Field(line, "nodes"));
      const int64_t time = std::stoll(Field(line, "time"));
      EXPECT_EQ(std::stoll(Field(line, "nps")), nodes * 1000 / std::max<int64_t>(time, 1)) << line;
      last = line;
    }
    ASSERT_FALSE(last.empty());
    EXPECT_GE(std::stoll(Field(last, "time")), 1000) << last;
  }
}

// Stockfish, as an outside referee, finds every move of every line legal, and the mates mate.
TEST_F(AnalysisTest, StockfishFindsTheLinesLegalAndTheMatesMate) {
  Stockfish stockfish;
  ASSERT_TRUE(stockfish.Ready()) << "stockfish is not installed (tools/packages.sh lists it)";
  struct Case {
    const char* position;
    const char* go;
  };
  const Case cases[] = {
      {"fen 1r2k3/1R2r3/8/p1p2K1p/P1ppP3/4N1RP/2P2B2/3Q1B2 w - - 10 45", "go mate 2"},
      {"fen 3q1bnr/r1p1kp2/1pPp2bp/4p2Q/p7/B1P1P1PB/P1NP1P2/R2K2NR b - - 3 15",
       "go depth 4 searchmoves a7a6 g8f6"},
      {"fen 8/1B6/8/8/k7/4Q3/1K6/8 w - - 0 1", "go mate 3"},
      {"fen 4q1rk/2p3bP/bP2p3/2Pp3Q/1P1P1p1P/R3P2N/3n1KP1/1NB4R w - - 5 29", "go depth 4"},
      {"fen 1n2q3/2p2p1r/3pbkpn/1Nr3Np/1P1PpP2/4PR2/PB5P/3R2K1 b - - 0 29", "go depth 4"},
  };
  engine.Send("setoption name MultiPV value 3");
  for (const auto& [position, go] : cases) {
    for (const std::string& line : Answer(position, go)) {
      if (!IsPvLine(line)) continue;
      std::string played;
      for (const std::string& move : PvOf(line)) {
        const auto legal = stockfish.LegalMoves(std::string(position) + " moves" + played);
        ASSERT_TRUE(legal) << "stockfish did not answer";
        EXPECT_TRUE(legal->count(move)) << position << ": " << line << ": " << move;
        played += " " + move;
      }
      if (line.find(" score mate ") != std::string::npos) {
        const auto legal = stockfish.LegalMoves(std::string(position) + " moves" + played);
        ASSERT_TRUE(legal) << "stockfish did not answer";
        EXPECT_TRUE(legal->empty()) << position << ": " << line;
      }
    }
  }
}

// With one line and no pondering the engine tells what it told before it had lines, but for
// the moves after the first.
TEST_F(AnalysisTest, OneLineIsToldAsBefore) {
  const std::regex iteration(
      "info depth [0-9]+ score (cp|mate) -?[0-9]+ nodes [0-9]+ nps [0-9]+ time [0-9]+ pv "
      "[a-h][1-8][a-h][1-8]q?( [a-h][1-8][a-h][1-8]q?)*");
  const std::vector<std::string> lines = Answer("startpos moves d2d4 d7d5 c2c4", "go depth 4");
  std::vector<std::string> depths;
  for (size_t at = 0; at + 1 < lines.size(); ++at) {
    // A slow build also tells the move being searched once a second, as before.
    if (lines[at].find(" currmove ") != std::string::npos) continue;
    EXPECT_TRUE(std::regex_match(lines[at], iteration)) << lines[at];
    depths.push_back(Field(lines[at], "depth"));
  }
  EXPECT_EQ(depths, (std::vector<std::string>{"2", "3", "4"}));
  EXPECT_TRUE(std::regex_match(lines.back(), std::regex("bestmove [a-h][1-8][a-h][1-8]q?")))
      << lines.back();
}

}  // namespace
