#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "../stockfish.h"
#include "../uci_process.h"
#include "engine/legality.h"
#include "model/attacks.h"
#include "model/game_state.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "uci/legal_moves.h"
#include "uci/position.h"

namespace {

using std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

constexpr int kMoveLimit = 160;  // plies

enum class Ending { Mate, Stalemate, MoveLimit };

// Whether the side to move in the replayed game has no move left, and why.
bool GameOver(Ending& ending) {
  ListLegalMoves();
  if (RootMoveCount > 0 || ListSpecialMoves().Count > 0) return false;
  ending = KingInCheck(WhiteToMove) ? Ending::Mate : Ending::Stalemate;
  return true;
}

void StartEngine(UciProcess& engine, const char* setup) {
  engine.Send("uci");
  ASSERT_TRUE(engine.WaitFor("uciok", kLineWait));
  if (*setup != '\0') engine.Send(setup);
  engine.Send("ucinewgame");
  engine.Send("isready");
  ASSERT_TRUE(engine.WaitFor("readyok", kLineWait));
}

// A whole game against Debian's stockfish at its lowest skill, relayed move by move. Our side
// plays on a clock in the first game and by move time in the second. Every move, theirs too,
// is replayed by our game rules, which must accept it.
class GameTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { scripted::Use(); }
};

TEST_P(GameTest, AWholeGameAgainstStockfishWithoutAnIllegalMove) {
  const bool weAreWhite = GetParam();
  UciProcess ours({VARN3_UCI});
  UciProcess theirs({StockfishPath()});
  StartEngine(ours, "");
  StartEngine(theirs, "setoption name Skill Level value 0");

  std::string game = "startpos moves";
  int64_t clockLeft = 10000;  // milliseconds on our clock, with 100 a move added
  Ending ending = Ending::MoveLimit;
  for (int ply = 0; ply < kMoveLimit; ++ply) {
    const bool ourTurn = (ply % 2 == 0) == weAreWhite;
    UciProcess& engine = ourTurn ? ours : theirs;
    engine.ForgetSeen();
    engine.Send("position " + game);
    std::string go = "go movetime 20";
    if (ourTurn && weAreWhite) {
      go = "go wtime " + std::to_string(clockLeft) + " btime 10000 winc 100 binc 100";
    } else if (ourTurn) {
      go = "go movetime 50";
    }
    const auto start = SteadyClock::now();
    engine.Send(go);
    const auto answer = engine.WaitFor("bestmove", kLineWait);
    ASSERT_TRUE(answer) << (ourTurn ? "we" : "stockfish") << " gave no move after " << game;
    if (ourTurn && weAreWhite) {
      clockLeft -= std::chrono::duration_cast<milliseconds>(SteadyClock::now() - start).count();
      ASSERT_GT(clockLeft, 0) << "lost on time after " << game;
      clockLeft += 100;
    }
    const std::string move = answer->substr(9, answer->find(' ', 9) - 9);
    std::string fault;
    ASSERT_TRUE(SetPosition(game, fault)) << fault;
    if (GameOver(ending)) {
      EXPECT_EQ(move.substr(0, 4), ourTurn ? "0000" : "(non") << game;
      break;
    }
    ASSERT_TRUE(SetPosition(game + " " + move, fault))
        << (ourTurn ? "our" : "stockfish's") << " move " << move << " after " << game << ": "
        << fault;
    game += " " + move;
  }
  std::string fault;
  ASSERT_TRUE(SetPosition(game, fault));
  if (!GameOver(ending)) ending = Ending::MoveLimit;
  const char* endings[] = {"mate", "stalemate", "the move limit"};
  std::cout << "game ended by " << endings[static_cast<int>(ending)] << ": " << game << "\n";
}

INSTANTIATE_TEST_SUITE_P(Colours, GameTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "OursWhite" : "OursBlack";
                         });

}  // namespace
