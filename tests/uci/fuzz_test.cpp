#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "../uci_process.h"

namespace {

using std::chrono::milliseconds;

// Malformed input of every kind, from a fixed seed: random words, truncated commands, damaged
// FEN records, moves that are no moves. The engine must get through each batch, never crash,
// and leave on quit. A go either has a small limit or is followed by a stop, and move-path
// counts stay shallow, so that no line keeps the engine busy for long.
class Fuzz {
 public:
  explicit Fuzz(uint32_t seed) : random_(seed) {}

  std::vector<std::string> Lines() {
    switch (Below(6)) {
      case 0:
        return {Soup()};
      case 1:
        return {Truncated(Position())};
      case 2:
        return {Position()};
      case 3: {
        const std::string go = Go();
        if (go == "go infinite") return {go, "stop"};
        return {go};
      }
      case 4:
        return {Truncated(Go()), "stop"};
      default:
        return {Pick(kPlain)};
    }
  }

 private:
  static constexpr const char* kPlain[] = {
      "uci",
      "isready",
      "ucinewgame",
      "stop",
      "setoption name Level value 3",
      "setoption name OwnBook value false",
      "setoption name OwnBook value true",
      "setoption name Level",
      "setoption value 3 name Level",
      "setoption name",
  };
  static constexpr const char* kWords[] = {
      "uci",      "isready",  "ucinewgame",
      "position", "startpos", "fen",
      "moves",    "stop",     "setoption",
      "name",     "value",    "Level",
      "OwnBook",  "wtime",    "btime",
      "winc",     "binc",     "movestogo",
      "movetime", "depth",    "infinite",
      "e2e4",     "e7e8q",    "a1h8",
      "0000",     "-1",       "99999999999999999999",
      "w",        "b",        "KQkq",
      "-",        "e3",       "8/8/8/8/8/8/8/8",
  };
  static constexpr const char* kFens[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
      "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2",
      "7k/P7/8/8/8/8/7p/K7 b - - 0 1",
      "QQQQQQQk/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/8/8/8/K7 w - - 0 1",
  };

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  template <size_t N>
  std::string Pick(const char* const (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }

  std::string Square() {
    std::string square;
    square += static_cast<char>('a' + Below(9));
    square += static_cast<char>('0' + Below(10));
    return square;
  }

  std::string MoveLike() {
    std::string move = Square() + Square();
    if (Below(6) == 0) move += "qrbnkx"[Below(6)];
    return move;
  }

  std::string Garbage() {
    std::string text;
    for (int n = Below(12); n > 0; --n) {
      char c = static_cast<char>(1 + Below(126));
      if (c == '\n' || c == '\r') c = ' ';
      text += c;
    }
    return text;
  }

  std::string Soup() {
    std::string line;
    for (int n = 1 + Below(8); n > 0; --n) {
      if (!line.empty()) line += ' ';
      const int kind = Below(4);
      line += kind == 0 ? Garbage() : kind == 1 ? MoveLike() : Pick(kWords);
    }
    // Words after "go" would start a search without a stop to end it.
    if (line.rfind("go", 0) == 0) line.insert(0, 1, 'x');
    return line;
  }

  std::string DamagedFen() {
    std::string fen = Pick(kFens);
    for (int n = Below(4); n > 0; --n) {
      const size_t at = static_cast<size_t>(Below(static_cast<int>(fen.size())));
      switch (Below(3)) {
        case 0:
          fen.erase(at, 1);
          break;
        case 1:
          fen[at] = "pnbrqkPNBRQK12345678/ -wb"[Below(26)];
          break;
        default:
          fen.insert(at, 1, "pnbrqkPNBRQK9/"[Below(14)]);
      }
    }
    return fen;
  }

  std::string Position() {
    std::string line = Below(2) == 0 ? "position startpos" : "position fen " + DamagedFen();
    if (Below(4) == 0) return line;
    line += " moves";
    static constexpr const char* kOpening[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4",
                                               "g8f6", "e1g1", "f8c5", "d2d4", "e5d4"};
    const bool opening = Below(2) == 0;
    for (int n = Below(10), k = 0; k < n; ++k) {
      line += ' ';
      line += opening ? std::string(kOpening[k]) : MoveLike();
    }
    return line;
  }

  std::string Go() {
    switch (Below(5)) {
      case 0:
        return "go depth " + std::to_string(1 + Below(4));
      case 1:
        return "go movetime " + std::to_string(Below(60));
      case 2:
        return "go wtime " + std::to_string(Below(60) - 10) + " btime " +
               std::to_string(Below(60) - 10) + " movestogo " + std::to_string(Below(3));
      case 3:
        return "go perft " + std::to_string(1 + Below(2));
      default:
        return "go infinite";
    }
  }

  std::string Truncated(const std::string& line) {
    return line.substr(0, static_cast<size_t>(Below(static_cast<int>(line.size()) + 1)));
  }

  std::mt19937 random_;
};

TEST(FuzzTest, MalformedInputNeverCrashesOrHangsTheEngine) {
  UciProcess engine({VARN3_UCI});
  Fuzz fuzz(20261222);
  for (int batch = 0; batch < 120; ++batch) {
    std::string sent;
    for (int n = 0; n < 25; ++n) {
      for (const std::string& line : fuzz.Lines()) {
        ASSERT_TRUE(engine.Send(line)) << "the engine is gone after:\n" << sent;
        sent += line + "\n";
      }
    }
    // isready is answered at once while a search waits, so a count marks the batch's end; the
    // batch may have left no position to count from.
    engine.Send("position startpos");
    engine.Send("go perft 1");
    ASSERT_TRUE(engine.WaitFor("Nodes searched", milliseconds(30000))) << "no answer after:\n"
                                                                       << sent;
    engine.ForgetSeen();
  }
  engine.Send("quit");
  EXPECT_EQ(engine.Wait(kLineWait), 0);
}

}  // namespace
