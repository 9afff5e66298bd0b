#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "../uci_process.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "uci_lines.h"

namespace {

using namespace std::string_literals;
using std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override { scripted::Use(); }

  UciProcess engine{{VARN3_UCI}};
};

TEST_F(SessionTest, HandshakeNamesTheEngineAndItsOptions) {
  engine.Send("uci");
  ASSERT_TRUE(engine.WaitFor("uciok", kLineWait));
  const std::vector<std::string> expected = {
      "id name VARN 3",
      "id author the VARN 3 project",
      "option name OwnBook type check default true",
      "option name Ponder type check default false",
      "option name MultiPV type spin default 1 min 1 max 20",
      "option name Level type spin default 1 min 0 max 9",
      "option name Threads type spin default 1 min 1 max " +
          std::to_string(std::thread::hardware_concurrency()),
      "uciok",
  };
  EXPECT_EQ(engine.Seen(), expected);
  engine.Send("isready");
  EXPECT_TRUE(engine.WaitFor("readyok", kLineWait));
}

TEST_F(SessionTest, MoveTimeGivesALegalMoveInTime) {
  engine.Send("setoption name OwnBook value false");
  engine.Send("position startpos moves e2e4");
  engine.Send("isready");
  ASSERT_TRUE(engine.WaitFor("readyok", kLineWait));
  engine.ForgetSeen();
  const auto start = SteadyClock::now();
  engine.Send("go movetime 200");
  const auto bestmove = engine.WaitFor("bestmove", kLineWait);
  const auto took = std::chrono::duration_cast<milliseconds>(SteadyClock::now() - start);
  ASSERT_TRUE(bestmove);
  EXPECT_LE(took.count(), 200 + 5000) << "the answer came late";
  EXPECT_TRUE(Legal("startpos moves e2e4", BestMoveOf(*bestmove))) << *bestmove;
  ASSERT_GE(engine.Seen().size(), 2u);
  EXPECT_EQ(engine.Seen()[0].rfind("info depth 2 score cp ", 0), 0u) << engine.Seen()[0];
}

TEST_F(SessionTest, BookMoveWhileTheGameFollowsIt) {
  engine.Send("position startpos moves e2e4");
  engine.Send("go movetime 600000");
  const auto bestmove = engine.WaitFor("bestmove", kLineWait);
  ASSERT_TRUE(bestmove) << "a book move needs no search, which would take minutes";
  EXPECT_EQ(engine.Seen().front(), "info string book move");
  EXPECT_TRUE(Legal("startpos moves e2e4", BestMoveOf(*bestmove)));

  // Out of the book the first search closes it for the game; a shorter game from the start is
  // a new game, with the book open again.
  engine.ForgetSeen();
  engine.Send("position startpos moves g2g4 e7e5 f2f3");
  engine.Send("go movetime 100");
  ASSERT_TRUE(engine.WaitFor("bestmove", kLineWait));
  EXPECT_NE(engine.Seen().front(), "info string book move");
  engine.ForgetSeen();
  engine.Send("position startpos moves e2e4");
  engine.Send("go movetime 600000");
  ASSERT_TRUE(engine.WaitFor("bestmove", kLineWait));
  EXPECT_EQ(engine.Seen().front(), "info string book move");
}

TEST_F(SessionTest, NoMoveLeftIsMateOrStalemate) {
  struct Case {
    const char* position;
    const char* score;
  };
  for (const Case& c : {Case{"startpos moves f2f3 e7e5 g2g4 d8h4", "info depth 0 score mate 0"},
                        Case{"fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "info depth 0 score cp 0"}}) {
    engine.ForgetSeen();
    engine.Send(std::string("position ") + c.position);
    engine.Send("go movetime 1000");
    const auto bestmove = engine.WaitFor("bestmove", kLineWait);
    ASSERT_TRUE(bestmove);
    EXPECT_EQ(*bestmove, "bestmove 0000");
    EXPECT_EQ(engine.Seen(), (std::vector<std::string>{c.score, "bestmove 0000"}));
  }
}

TEST_F(SessionTest, InfiniteSearchAnswersIsReadyAndEndsOnStop) {
  engine.Send("setoption name OwnBook value false");
  engine.Send("position startpos moves d2d4 d7d5");
  engine.Send("go infinite");
  EXPECT_TRUE(engine.WaitFor("info depth 3", kLineWait));
  engine.Send("isready");
  EXPECT_TRUE(engine.WaitFor("readyok", kLineWait));
  EXPECT_FALSE(engine.WaitFor("bestmove", milliseconds(300))) << "infinite ends only on stop";
  // The next go, sent before the stopped search has answered, is not stopped by the old stop.
  const auto start = SteadyClock::now();
  engine.Send("stop\ngo depth 4");
  const auto bestmove = engine.WaitFor("bestmove", kLineWait);
  ASSERT_TRUE(bestmove);
  EXPECT_LE(std::chrono::duration_cast<milliseconds>(SteadyClock::now() - start).count(), 10000);
  EXPECT_TRUE(Legal("startpos moves d2d4 d7d5", BestMoveOf(*bestmove)));
  engine.ForgetSeen();
  ASSERT_TRUE(engine.WaitFor("bestmove", kLineWait));
  EXPECT_EQ(engine.Seen()[engine.Seen().size() - 2].substr(0, 12), "info depth 4");
}

// With no move to play or no position, an infinite search still answers only when stopped.
TEST_F(SessionTest, InfiniteWithNothingToSearchWaitsForStop) {
  struct Case {
    const char* position;
    const char* line;  // the line before bestmove
  };
  for (const Case& c : {Case{"fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "info depth 0 score cp 0"},
                        Case{"fen 4k3/8/8",
                             "info string no position: fen: a record has 4 to 6 "
                             "fields"}}) {
    engine.ForgetSeen();
    engine.Send(std::string("position ") + c.position);
    engine.Send("go infinite");
    EXPECT_FALSE(engine.WaitFor("bestmove", milliseconds(500))) << c.position;
    engine.Send("stop");
    ASSERT_TRUE(engine.WaitFor("bestmove", kLineWait)) << c.position;
    EXPECT_EQ(engine.Seen().back(), "bestmove 0000");
    EXPECT_EQ(engine.Seen()[engine.Seen().size() - 2], c.line);
  }
}

TEST_F(SessionTest, StopRightAfterGoIsNotLost) {
  engine.Send("position startpos moves g1f3");
  engine.Send("go infinite\nstop");
  EXPECT_TRUE(engine.WaitFor("bestmove", kLineWait));
}

// Both end a running infinite search, which still tells its move.
TEST(EndOfSessionTest, QuitOrTheEndOfInputDuringAnInfiniteSearch) {
  scripted::Use();
  for (const bool quit : {true, false}) {
    UciProcess engine({VARN3_UCI});
    engine.Send("position startpos moves h2h3");
    engine.Send("go infinite");
    ASSERT_TRUE(engine.WaitFor("info depth 3", kLineWait));
    if (quit) engine.Send("quit");
    engine.CloseInput();
    ASSERT_TRUE(engine.ReadToEnd(kLineWait)) << quit;
    EXPECT_EQ(engine.Seen().back().rfind("bestmove ", 0), 0u) << engine.Seen().back();
    EXPECT_TRUE(Legal("startpos moves h2h3", BestMoveOf(engine.Seen().back())));
    EXPECT_EQ(engine.Wait(kLineWait), 0);
  }
}

// Whatever was read before the end of the input or quit is carried out in order: a search
// with a limit runs to it, an infinite one ends with the input, quit stops the search at once
// and nothing after it is read.
TEST(PipedSessionTest, CommandsBeforeTheEndAreCarriedOut) {
  scripted::Use();
  struct Case {
    std::string lines;
    const char* last;      // the start of the last line of the answer
    const char* position;  // where the bestmove must be legal, if one is expected
    const char* earlier;   // the start of a line before it, if one is expected
  };
  const Case cases[] = {
      {"position startpos\ngo perft 3", "Nodes searched: 8902", nullptr, "e2e4: 600"},
      {"setoption name OwnBook value false\nposition startpos moves e2e4\ngo depth 4", "bestmove",
       "startpos moves e2e4", "info depth 4 "},
      {"setoption name OwnBook value false\nposition startpos moves d2d4\ngo infinite", "bestmove",
       "startpos moves d2d4", nullptr},
      {"setoption name OwnBook value false\nposition startpos moves c2c4\ngo movetime "
       "60000\nquit\nisready",
       "bestmove", "startpos moves c2c4", nullptr},
      {"isready\nquit\nisready", "readyok", nullptr, nullptr},
      // A NUL byte is a character of its line like any other, for the reader and the engine.
      {"x\0 isready"s, "readyok", nullptr, nullptr},
      {"setoption name OwnBook value false\nposition startpos\ngo infinite\0 depth 2"s, "bestmove",
       "startpos", "info depth 2 "},
  };
  for (const Case& c : cases) {
    UciProcess piped({VARN3_UCI});
    piped.Send(c.lines);
    piped.CloseInput();
    ASSERT_TRUE(piped.ReadToEnd(milliseconds(20000))) << c.lines;
    EXPECT_EQ(piped.Wait(kLineWait), 0) << c.lines;
    const std::vector<std::string>& lines = piped.Seen();
    ASSERT_FALSE(lines.empty()) << c.lines;
    EXPECT_EQ(lines.back().rfind(c.last, 0), 0u) << c.lines << " ended with " << lines.back();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "readyok"), c.last[0] == 'r') << c.lines;
    if (c.position != nullptr) {
      EXPECT_TRUE(Legal(c.position, BestMoveOf(lines.back()))) << c.lines;
    }
    if (c.earlier != nullptr) {
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&c](const std::string& line) {
        return line.rfind(c.earlier, 0) == 0;
      })) << c.lines;
    }
  }
}

// Every info line tells the time since go, and the last pv before bestmove is the move played,
// even when the driver chose it from a table the stop left half re-scored (a current-move line
// of a slow run may follow it). A forced en-passant capture has its line too.
TEST_F(SessionTest, InfoLinesTellTheTimeAndEndWithTheMovePlayed) {
  struct Case {
    const char* position;
    const char* go;
  };
  std::vector<Case> cases;
  for (int run = 0; run < 8; ++run) cases.push_back({"startpos", "go infinite\nstop"});
  cases.push_back({"startpos moves e2e4 e7e5", "go depth 4"});
  cases.push_back(
      {"fen r2q1rk1/1b2bppp/p2ppn2/1p6/3NP3/1BN1B3/PPP2PPP/R2QR1K1 w - - 0 12", "go movetime 700"});
  cases.push_back({"fen k5r1/8/4p3/3pP3/8/7p/7P/7K w - d6 0 2", "go movetime 700"});
  engine.Send("setoption name OwnBook value false");
  for (const Case& c : cases) {
    engine.ForgetSeen();
    engine.Send(std::string("position ") + c.position);
    engine.Send(c.go);
    const auto bestmove = engine.WaitFor("bestmove", milliseconds(30000));
    ASSERT_TRUE(bestmove) << c.position;
    const std::vector<std::string>& lines = engine.Seen();
    const auto last = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& line) {
      return line.find(" pv ") != std::string::npos;
    });
    ASSERT_NE(last, lines.rend()) << c.position;
    EXPECT_EQ(Field(*last, "pv"), BestMoveOf(*bestmove)) << c.position;
    if (Field(*last, "depth") == "0") continue;
    int64_t time = 0;
    for (const std::string& line : lines) {
      if (line.rfind("info depth", 0) != 0) continue;
      const std::string text = Field(line, "time");
      ASSERT_FALSE(text.empty()) << line;
      EXPECT_GE(std::stoll(text), time) << line;
      time = std::stoll(text);
    }
  }
  EXPECT_EQ(engine.Seen(), (std::vector<std::string>{"info depth 0 pv e5d6", "bestmove e5d6"}));
}

// An iteration that runs on tells, at most and at least about once a second, which root move
// it is on.
TEST_F(SessionTest, ALongIterationTellsItsCurrentMove) {
  const std::string position =
      "fen r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N2N2/PP2BPPP/R2QKB1R w KQ - 0 9";
  engine.Send("setoption name OwnBook value false");
  engine.Send("position " + position);
  engine.Send("go infinite");
  std::optional<std::string> line;
  while ((line = engine.WaitFor("info depth", milliseconds(120000))) &&
         line->find(" currmove ") == std::string::npos) {
  }
  ASSERT_TRUE(line) << "no iteration ran for a second";
  engine.Send("stop");
  ASSERT_TRUE(engine.WaitFor("bestmove", kLineWait));
  const std::vector<std::string>& lines = engine.Seen();
  const auto current = std::find(lines.begin(), lines.end(), *line);
  ASSERT_NE(current, lines.begin());
  const std::string& before = *(current - 1);
  const std::regex shape(
      "info depth [0-9]+ currmove [a-h][1-8][a-h][1-8] currmovenumber [0-9]+ nodes [0-9]+ nps "
      "[0-9]+ time [0-9]+");
  EXPECT_TRUE(std::regex_match(*line, shape)) << *line;
  EXPECT_EQ(std::stoi(Field(*line, "depth")), std::stoi(Field(before, "depth")) + 1);
  EXPECT_TRUE(Legal(position, Field(*line, "currmove"))) << *line;
  EXPECT_GE(std::stoi(Field(*line, "currmovenumber")), 1);
  EXPECT_GE(std::stoll(Field(*line, "time")), std::stoll(Field(before, "time")) + 1000);
  EXPECT_GT(std::stoll(Field(*line, "nodes")), std::stoll(Field(before, "nodes")));
}

TEST_F(SessionTest, DepthLimitStopsAtThatIteration) {
  engine.Send("setoption name ownbook value false");
  engine.Send("position fen r4rk1/pp2bppp/2n1pn2/3p4/3P4/2NBPN2/PP3PPP/R4RK1 w - - 0 1");
  engine.Send("go depth 4");
  const auto bestmove = engine.WaitFor("bestmove", kLineWait);
  ASSERT_TRUE(bestmove);
  std::vector<std::string> depths;
  // The iterations' lines, not the current move said each second of a slow run.
  for (const std::string& line : engine.Seen())
    if (line.rfind("info depth", 0) == 0 && line.find(" currmove ") == std::string::npos)
      depths.push_back(line.substr(0, 12));
  EXPECT_EQ(depths, (std::vector<std::string>{"info depth 2", "info depth 3", "info depth 4"}));
  EXPECT_NE(engine.Seen()[2].find(" nodes "), std::string::npos);
  EXPECT_NE(engine.Seen()[2].find(" nps "), std::string::npos);
}

TEST_F(SessionTest, MateIsReportedOnTheMateScale) {
  struct Case {
    const char* fen;
    const char* score;
    const char* move;
  };
  for (const Case& c : {Case{"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "score mate 1", "a1a8"},
                        Case{"7k/8/5K2/8/8/8/8/R7 w - - 0 1", "score mate 2", "f6f7"},
                        Case{"r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1", "score mate 1", "a8a1"}}) {
    engine.ForgetSeen();
    engine.Send(std::string("position fen ") + c.fen);
    engine.Send("go movetime 3000");
    const auto bestmove = engine.WaitFor("bestmove", kLineWait);
    ASSERT_TRUE(bestmove);
    EXPECT_EQ(BestMoveOf(*bestmove), c.move);
    const std::string& last = engine.Seen()[engine.Seen().size() - 2];
    EXPECT_NE(last.find(c.score), std::string::npos) << last;
  }
}

TEST_F(SessionTest, FaultsInPositionsAreNamed) {
  struct Case {
    const char* command;
    const char* fault;
  };
  const Case cases[] = {
      {"position startpos moves e2e4 e7e5 e1e3", "info string move 3 e1e3: illegal move"},
      {"position startpos moves e2e4 zz", "info string move 2 zz: not a move"},
      {"position startpos moves e2e3q", "info string move 1 e2e3q: a promotion letter"},
      {"position startpos moves e2e4 e7e5 e1g1", "info string move 3 e1g1: illegal move"},
      {"position startpos moves e2e4 d7d5 e4e5 f7f5 e5d6", "info string move 5 e5d6: illegal"},
      {"position fen 8/8/8/8/8/8/8/8 w - - 0 1", "info string fen: each side needs exactly one"},
      {"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",
       "info string fen: the side to move"},
      {"position fen rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
       "info string fen: no piece is called '9'"},
      {"position fen rnbqkbnr/pppppppp/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
       "info string fen: the board needs 8 ranks"},
      {"position fen rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
       "info string fen: rank 7 does not hold 8 squares"},
      {"position fen 7k/8/8/8/8/8/8/K6rq w - - 0 1",
       "info string fen: rank 1 does not hold 8 squares"},
      {"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNRQ w KQkq - 0 1",
       "info string fen: rank 1 does not hold 8 squares"},
      {"position fen 4k3/8/8/8/8/8/8/4K2R w KQxk - 0 1", "info string fen: castling rights"},
      {"position fen 4k3/8/8/8/8/8/8/4K3 w - e4 0 1", "info string fen: the en-passant square"},
      {"position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 0", "info string fen: the move counters"},
      {"position fen 4k3/4R3/8/8/8/8/8/4K3 w - - 0 1", "info string fen: the side that has just"},
      {"position fen 4k3/8/8/8/8/8/8/P3K3 w - - 0 1", "info string fen: a pawn stands"},
      {"position fen 4k3/8/8", "info string fen: a record has 4 to 6 fields"},
      {"position", "info string position needs startpos or fen"},
      {"position somewhere", "info string position needs startpos or fen"},
      {"position startpos e2e4", "info string expected moves, found e2e4"},
  };
  engine.Send("position startpos moves e2e4 e7e5 g1f3");
  for (const Case& c : cases) {
    engine.ForgetSeen();
    engine.Send(c.command);
    engine.Send("isready");
    ASSERT_TRUE(engine.WaitFor("readyok", kLineWait));
    ASSERT_EQ(engine.Seen().size(), 2u) << c.command;
    EXPECT_EQ(engine.Seen()[0].rfind(c.fault, 0), 0u) << c.command << " gave " << engine.Seen()[0];
  }
}

// A faulty move ends the list and the moves before it stand, so the search plays the side
// they leave to move; a faulty start leaves no position to search.
TEST_F(SessionTest, GoAfterAFaultyPosition) {
  struct Case {
    const char* command;
    const char* stands;  // the position searched, or nullptr for none
  };
  const Case cases[] = {
      {"position startpos moves e2e4 e7e9", "startpos moves e2e4"},
      {"position startpos moves e2e4 e7e5 e1e3 b8c6", "startpos moves e2e4 e7e5"},
      {"position startpos e2e4", "startpos"},
      {"position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1 moves e8e7",
       "fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
      {"position fen 8/8/8/8/8/8/8/8 w - - 0 1", nullptr},
      {"position fen 4k3/8/8", nullptr},
      {"position somewhere", nullptr},
  };
  engine.Send("setoption name OwnBook value false");
  for (const Case& c : cases) {
    engine.Send("position startpos moves g1f3 g8f6 b1c3");
    engine.Send(c.command);
    engine.Send("isready");
    ASSERT_TRUE(engine.WaitFor("readyok", kLineWait));
    ASSERT_EQ(engine.Seen().size(), 2u) << c.command;
    const std::string fault = engine.Seen()[0].substr(std::string("info string ").size());
    engine.ForgetSeen();
    engine.Send("go depth 3");
    const auto bestmove = engine.WaitFor("bestmove", kLineWait);
    ASSERT_TRUE(bestmove) << c.command;
    if (c.stands == nullptr) {
      EXPECT_EQ(engine.Seen(),
                (std::vector<std::string>{"info string no position: " + fault, "bestmove 0000"}))
          << c.command;
    } else {
      EXPECT_TRUE(Legal(c.stands, BestMoveOf(*bestmove))) << c.command << ": " << *bestmove;
    }
    engine.ForgetSeen();
  }
  // A count needs a position too.
  engine.Send("position fen 4k3/8/8");
  engine.Send("go perft 1");
  engine.Send("position startpos");
  engine.Send("go perft 1");
  ASSERT_TRUE(engine.WaitFor("Nodes searched", kLineWait));
  EXPECT_EQ(engine.Seen()[1], "info string no position: fen: a record has 4 to 6 fields");
  EXPECT_EQ(engine.Seen()[2], "a2a3: 1");
}

TEST_F(SessionTest, UnknownInputIsIgnored) {
  for (const char* line :
       {"", "   ", "hello", "joho debug on", "setoption name Nope value 3", "ucinewgam", "isready"})
    engine.Send(line);
  ASSERT_TRUE(engine.WaitFor("readyok", kLineWait));
  EXPECT_EQ(engine.Seen(),
            (std::vector<std::string>{"info string no option Nope takes the value 3", "readyok"}));
}

// The engine's own legal moves, counted below each root move in generation order; in the first
// three plies from the start neither castling nor en passant can occur, so the counts are those
// of any engine.
TEST_F(SessionTest, PerftCountsTheEnginesLegalMovesInGenerationOrder) {
  engine.Send("position startpos");
  engine.Send("go perft 3");
  ASSERT_TRUE(engine.WaitFor("Nodes searched", kLineWait));
  const std::vector<std::string> expected = {
      "a2a3: 380", "a2a4: 420",
      "b2b3: 420", "b2b4: 421",
      "c2c3: 420", "c2c4: 441",
      "d2d3: 539", "d2d4: 560",
      "e2e3: 599", "e2e4: 600",
      "f2f3: 380", "f2f4: 401",
      "g2g3: 420", "g2g4: 421",
      "h2h3: 380", "h2h4: 420",
      "b1c3: 440", "b1a3: 400",
      "g1h3: 400", "g1f3: 440",
      "",          "Nodes searched: 8902",
  };
  EXPECT_EQ(engine.Seen(), expected);
}

TEST_F(SessionTest, BooleanValuesInAnyCase) {
  struct Case {
    const char* value;
    bool book;
  };
  for (const Case& c : {Case{"FALSE", false}, Case{"True", true}, Case{"fAlse", false}}) {
    engine.ForgetSeen();
    engine.Send(std::string("setoption name OwnBook value ") + c.value);
    engine.Send("ucinewgame");
    engine.Send("position startpos moves e2e4");
    engine.Send("go depth 2");
    ASSERT_TRUE(engine.WaitFor("bestmove", kLineWait));
    EXPECT_EQ(engine.Seen().front() == "info string book move", c.book) << c.value;
  }
}

TEST_F(SessionTest, PerftNeedsADepthWithinTheCap) {
  for (const char* go : {"go perft 0", "go perft", "go perft -2", "go perft x"}) {
    engine.ForgetSeen();
    engine.Send(go);
    engine.Send("go perft 1");
    ASSERT_TRUE(engine.WaitFor("Nodes searched", kLineWait));
    EXPECT_EQ(engine.Seen().front(), "info string perft needs a depth from 1 to 8") << go;
    EXPECT_EQ(engine.Seen().size(), 1u + 20u + 2u) << go;
  }
  engine.ForgetSeen();
  engine.Send("go perft 9");
  ASSERT_TRUE(engine.WaitFor("info string", kLineWait));
  EXPECT_EQ(engine.Seen().back(), "info string perft counts at most 8 plies");
  engine.Send("stop");
  EXPECT_TRUE(engine.WaitFor("Nodes searched", kLineWait));
}

TEST_F(SessionTest, LevelOptionTakesDigitsOnly) {
  engine.Send("setoption name Level value 12");
  engine.Send("setoption name OwnBook value maybe");
  engine.Send("setoption name Level value 0");
  engine.Send("isready");
  ASSERT_TRUE(engine.WaitFor("readyok", kLineWait));
  EXPECT_EQ(engine.Seen(), (std::vector<std::string>{
                               "info string no option Level takes the value 12",
                               "info string no option OwnBook takes the value maybe", "readyok"}));
  // Level 0 gives five seconds a move, so a plain go answers within them.
  engine.Send("position startpos moves a2a3 h7h6");
  const auto start = SteadyClock::now();
  engine.Send("go");
  ASSERT_TRUE(engine.WaitFor("bestmove", kLineWait));
  EXPECT_LE(std::chrono::duration_cast<milliseconds>(SteadyClock::now() - start).count(), 8000);
}

// The engine's signature: the trial total of bench's first pass on one thread. A change to the
// search that alters it must record the new total here, with the reason.
constexpr int64_t kBenchSignature = 70467799;

// Every pass searches as the first, and the passes go on for a second at least.
TEST(BenchTest, TheTrialTotalIsTheSignatureRunAfterRun) {
  const std::regex total(
      "Total ([0-9]+) trials; ([0-9]+) pass(es)?: ([0-9]+) trials in ([0-9]+) ms, "
      "[0-9]+ trials/s");
  for (int run = 0; run < 2; ++run) {
    UciProcess bench({VARN3_UCI, "bench"});
    ASSERT_TRUE(bench.WaitFor("Total ", milliseconds(120000)));
    const std::string last = bench.Seen().back();
    std::smatch figures;
    ASSERT_TRUE(std::regex_match(last, figures, total)) << last;
    EXPECT_EQ(std::stoll(figures[1]), kBenchSignature);
    const int64_t passes = std::stoll(figures[2]);
    EXPECT_EQ(figures[3].matched, passes > 1) << last;
    EXPECT_EQ(std::stoll(figures[4]), passes * kBenchSignature) << last;
    EXPECT_GE(std::stoll(figures[5]), 1000) << last;
    EXPECT_EQ(bench.Seen().size(), 6u);
    EXPECT_EQ(bench.Wait(kLineWait), 0);
  }
}

}  // namespace
