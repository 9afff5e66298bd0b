#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string_view>

#include "../test_position.h"
#include "engine/evaluate_move.h"
#include "engine/generators.h"
#include "engine/node.h"
#include "engine/search_thread.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "position.h"

namespace {

using engine::Node;
using engine::Scoring;

// One trial of `move` in a node at `depth`: the capture and EvaluateMove change RunningScore,
// and the child, returning at once, hands that score back as MoveScore. Below the last ply the
// child would search, so the search is marked interrupted first: an interrupted search still
// scores each trial, and its child returns at once.
template <bool White, bool Special, bool Leaf, PieceCode... Codes>
int16_t NodeTrialScore(const Move& move, int16_t depth) {
  Move best;
  MainThread.Board = Board;
  Node<White, Scoring::Full, Special, Leaf> node(MainThread, depth, best);
  node.ScanFile = node.CurrentMove.FromFile = move.FromFile;
  node.ScanRank = node.CurrentMove.FromRank = move.FromRank;
  node.From = &MainThread.Board[move.FromFile][move.FromRank];
  PieceCode* target = &MainThread.Board[move.ToFile][move.ToRank];
  if (depth < 50) MainThread.AbortSearch = true;
  const PieceCode piece = *node.From;
  ((piece == Codes ? (node.template TryMove<Codes>(target, move.ToFile, move.ToRank), 0) : 0), ...);
  return node.MoveScore;
}

template <bool White, PieceCode... Codes>
int16_t SideTrialScore(const Move& move, int16_t depth) {
  if (depth == RootDepth || ListBuilding)
    return NodeTrialScore<White, true, false, Codes...>(move, depth);
  if (depth == 50) return NodeTrialScore<White, false, true, Codes...>(move, depth);
  return NodeTrialScore<White, false, false, Codes...>(move, depth);
}

// The node is of the kind the search would make at that Depth.
int16_t TrialScore(bool white, const Move& move, int16_t depth) {
  if (white) return SideTrialScore<true, King, Queen, Rook, Bishop, Knight, Pawn>(move, depth);
  return SideTrialScore<false, -King, -Queen, -Rook, -Bishop, -Knight, -Pawn>(move, depth);
}

struct TermCase {
  const char* what;
  const char* pieces;
  const char* move;
  int expected;  // what the trial adds to RunningScore
  int16_t depth = 50;
  int16_t rootDepth = -5;
  bool listBuilding = false;
  int16_t moveNumber = 40;
  bool setupGame = true;
  bool playerIsWhite = true;
  bool whiteToMove = true;
  int16_t tradeBonus = 0;
  const char* recent = "";  // squares of the computer's recent moves, slot by slot
};

std::ostream& operator<<(std::ostream& out, const TermCase& c) {
  return out << c.what;
}

class EvaluationTermTest : public ::testing::TestWithParam<TermCase> {
 protected:
  void SetUp() override {
    scripted::Use();
    position::ResetSearchState();
  }
};

TEST_P(EvaluationTermTest, ChangesRunningScoreBy) {
  const TermCase& c = GetParam();
  position::Place(c.pieces);
  const Move move = position::MoveOf(c.move);
  const bool white = Board[move.FromFile][move.FromRank] > 0;
  RootDepth = c.rootDepth;
  ListBuilding = c.listBuilding;
  MoveNumber = c.moveNumber;
  SetupGame = c.setupGame;
  PlayerIsWhite = c.playerIsWhite;
  WhiteToMove = c.whiteToMove;
  TradeBonus = c.tradeBonus;
  const std::string_view recent = c.recent;
  for (size_t i = 0, slot = 1; i + 1 < recent.size(); i += 3, ++slot) {
    RecentToFile[slot] = static_cast<int16_t>(recent[i] - 'a' + 1);
    RecentToRank[slot] = static_cast<int16_t>(recent[i + 1] - '0');
  }
  RootMoves[1] = move;
  RootScores[1] = 0;
  RootMoveCount = 1;
  const int base = 1000;
  MainThread.RunningScore = base;
  const BoardArray before = Board;

  EXPECT_EQ(TrialScore(white, move, c.depth) - base, c.expected);
  EXPECT_EQ(MainThread.RunningScore, base);
  EXPECT_EQ(std::memcmp(&before, &Board, sizeof Board), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, EvaluationTermTest,
    ::testing::Values(
        TermCase{.what = "knight a1-b3 leaves the first rank and the edge",
                 .pieces = "Na1 ke8",
                 .move = "a1b3",
                 .expected = 12},
        TermCase{.what = "knight to the corner",
                 .pieces = "Nb3 ke8",
                 .move = "b3a1",
                 .expected = -9 - 12},
        TermCase{.what = "knight to the second rank early",
                 .pieces = "Ng1 ke8",
                 .move = "g1e2",
                 .expected = 6 - 25,
                 .moveNumber = 14},
        TermCase{.what = "knight to the second rank later",
                 .pieces = "Ng1 ke8",
                 .move = "g1e2",
                 .expected = 6,
                 .moveNumber = 15},
        TermCase{.what = "black knight to the seventh rank early",
                 .pieces = "nb8 Ke1",
                 .move = "b8d7",
                 .expected = -6 + 25,
                 .moveNumber = 10},
        TermCase{.what = "black knight to the edge",
                 .pieces = "ng8 Ke1",
                 .move = "g8h6",
                 .expected = -6 + 12},
        TermCase{.what = "bishop leaves the first rank",
                 .pieces = "Bf1 ke8",
                 .move = "f1c4",
                 .expected = 3},
        TermCase{.what = "bishop back to the first rank",
                 .pieces = "Be2 ke8",
                 .move = "e2f1",
                 .expected = -7},
        TermCase{.what = "black bishop leaves the eighth rank",
                 .pieces = "bc8 Ke1",
                 .move = "c8f5",
                 .expected = -3},
        TermCase{.what = "black bishop back to the eighth rank",
                 .pieces = "bf5 Ke1",
                 .move = "f5c8",
                 .expected = 7},
        TermCase{.what = "rook to the d-file", .pieces = "Ra1 ke8", .move = "a1d1", .expected = 6},
        TermCase{.what = "rook to the e-file", .pieces = "Ra1 ke8", .move = "a1e1", .expected = 6},
        TermCase{
            .what = "rook to the seventh rank", .pieces = "Rh6 ke8", .move = "h6h7", .expected = 6},
        TermCase{.what = "rook to the second rank is Black's term only",
                 .pieces = "Ra1 ke8",
                 .move = "a1a2",
                 .expected = 0},
        TermCase{.what = "black rook to the d-file",
                 .pieces = "ra8 Ke1",
                 .move = "a8d8",
                 .expected = -6},
        TermCase{.what = "black rook to the second rank",
                 .pieces = "ra3 Ke1",
                 .move = "a3a2",
                 .expected = -6},
        TermCase{.what = "pawn to the e-file",
                 .pieces = "Pe2 ke8",
                 .move = "e2e3",
                 .expected = 3 + 6 + 9 + 4},
        TermCase{.what = "pawn to the d-file",
                 .pieces = "Pd2 ke8",
                 .move = "d2d3",
                 .expected = 3 + 6 + 10 + 4},
        TermCase{.what = "pawn on the edge early",
                 .pieces = "Pa2 ke8",
                 .move = "a2a3",
                 .expected = 3 + 2 - 34,
                 .moveNumber = 12},
        TermCase{.what = "black pawn to the e-file",
                 .pieces = "pe7 Ke1",
                 .move = "e7e6",
                 .expected = -3 - 6 - 9 - 4},
        TermCase{.what = "black pawn on the edge early",
                 .pieces = "ph7 Ke1",
                 .move = "h7h6",
                 .expected = -3 - 2 + 34,
                 .moveNumber = 12},
        TermCase{.what = "double step beside two enemy pawns",
                 .pieces = "Pe2 pd4 pf4 ke8",
                 .move = "e2e4",
                 .expected = 4 + 6 + 9 + 4 - 106 - 106},
        TermCase{.what = "black double step beside an enemy pawn",
                 .pieces = "pd7 Pe5 Ke1",
                 .move = "d7d5",
                 .expected = -4 - 7 - 10 - 4 + 106,
                 .moveNumber = 42},
        TermCase{
            .what = "pawn capture: file left keeps a pawn, pawns ahead and behind on the new file",
            .pieces = "Pe4 Pe3 Pd4 Pd6 pd5 pe6 ke8",
            .move = "e4d5",
            .expected = 100 + 5 + 6 + 10 + 4 + 50 - 50 - 50,
            .depth = 47},
        TermCase{.what = "the same capture on the last ply, a black pawn can retake",
                 .pieces = "Pe4 Pe3 Pd4 Pd6 pd5 pe6 ke8",
                 .move = "e4d5",
                 .expected = 100 + 5 + 6 + 10 + 4 + 50 - 50 - 50 + 3 * (6 - 6) - 40},
        TermCase{.what = "black pawn capture with the trade bonus",
                 .pieces = "pe5 pe6 pd5 pd3 Nd4 Ke1",
                 .move = "e5d4",
                 .expected = -300 + 7 - 5 - 6 - 10 - 4 - 50 + 50 + 50,
                 .depth = 47,
                 .tradeBonus = 7},
        TermCase{.what = "promotion by capture on the last ply",
                 .pieces = "Pg7 Pg6 Ph6 rh8 ke1",
                 .move = "g7h8",
                 .expected = 500 + 3 + 750 + 8 + 2 - 34 + 50 - 50 + 3 * (6 - 3),
                 .moveNumber = 12,
                 .tradeBonus = 3},
        TermCase{.what = "black promotion",
                 .pieces = "pa2 Ke8",
                 .move = "a2a1",
                 .expected = -750 - 8 - 6},
        TermCase{.what = "queen captured counts for the computer's side",
                 .pieces = "Rd1 qd8 ke1",
                 .move = "d1d8",
                 .expected = 900 + 6 - 20,
                 .depth = 47},
        TermCase{.what = "queen captured when the computer plays White",
                 .pieces = "Rd1 qd8 ke1",
                 .move = "d1d8",
                 .expected = 900 + 6 + 20,
                 .depth = 47,
                 .playerIsWhite = false},
        TermCase{.what = "black takes the white queen",
                 .pieces = "bc5 Qf2 Ke1",
                 .move = "c5f2",
                 .expected = -900 - 20,
                 .depth = 47},
        TermCase{.what = "black takes the white queen, computer White",
                 .pieces = "bc5 Qf2 Ke1",
                 .move = "c5f2",
                 .expected = -900 + 20,
                 .depth = 47,
                 .playerIsWhite = false},
        TermCase{.what = "queen takes a pawn two black pawns guard",
                 .pieces = "Qd4 pe5 pd6 pf6 ke8",
                 .move = "d4e5",
                 .expected = 100 + 3 * (2 - 6) - 40 - 40},
        TermCase{.what = "the same capture before the last ply",
                 .pieces = "Qd4 pe5 pd6 pf6 ke8",
                 .move = "d4e5",
                 .expected = 100,
                 .depth = 47},
        TermCase{.what = "black takes a rook two white pawns guard",
                 .pieces = "nf5 Rd4 Pc3 Pe3 Ke1",
                 .move = "f5d4",
                 .expected = -500 + 3 * (-5 + 3) + 40 + 40},
        TermCase{.what = "king activity of the side to move",
                 .pieces = "Ke1 ke8",
                 .move = "e1e2",
                 .expected = -8 - 0 + 12 + 0,
                 .depth = 47},
        TermCase{.what = "no king activity for the other side",
                 .pieces = "Ke1 ke8",
                 .move = "e1e2",
                 .expected = 0,
                 .depth = 47,
                 .whiteToMove = false},
        TermCase{.what = "black king activity",
                 .pieces = "ke8 Ke1",
                 .move = "e8d7",
                 .expected = 8 + 0 - 10 - 0,
                 .depth = 47,
                 .whiteToMove = false},
        TermCase{.what = "early king move",
                 .pieces = "Ke1 ke8",
                 .move = "e1e2",
                 .expected = -50,
                 .moveNumber = 19,
                 .setupGame = false,
                 .whiteToMove = false},
        TermCase{.what = "early king move along the first rank",
                 .pieces = "Ke1 ke8",
                 .move = "e1f1",
                 .expected = 0,
                 .moveNumber = 10,
                 .setupGame = false,
                 .whiteToMove = false},
        TermCase{.what = "king move after move 20",
                 .pieces = "Ke1 ke8",
                 .move = "e1e2",
                 .expected = 0,
                 .moveNumber = 20,
                 .setupGame = false,
                 .whiteToMove = false},
        TermCase{.what = "early black king move",
                 .pieces = "ke8 Ke1",
                 .move = "e8e7",
                 .expected = 50,
                 .moveNumber = 10,
                 .setupGame = false},
        TermCase{.what = "root: moving a piece the computer just moved, two slots",
                 .pieces = "Ra1 ke8",
                 .move = "a1a2",
                 .expected = -40,
                 .depth = 48,
                 .rootDepth = 48,
                 .recent = "a1 c3 a1 h8"},
        TermCase{.what = "root: black piece just moved",
                 .pieces = "ra8 Ke1",
                 .move = "a8a7",
                 .expected = 20,
                 .depth = 48,
                 .rootDepth = 48,
                 .recent = "a8"},
        TermCase{.what = "root: early queen move, approach on the rank only",
                 .pieces = "Qd1 ke8",
                 .move = "d1d3",
                 .expected = -50 - 9 + 19,
                 .depth = 48,
                 .rootDepth = 48,
                 .moveNumber = 13,
                 .setupGame = false},
        TermCase{.what = "root: queen move in an edited game",
                 .pieces = "Qd1 ke8",
                 .move = "d1d3",
                 .expected = -9 + 19,
                 .depth = 48,
                 .rootDepth = 48,
                 .moveNumber = 5},
        TermCase{.what = "root: black early queen move",
                 .pieces = "qd8 Ke1",
                 .move = "d8d6",
                 .expected = 50 + 9 - 19,
                 .depth = 48,
                 .rootDepth = 48,
                 .moveNumber = 5,
                 .setupGame = false},
        TermCase{.what = "root: knight approaches the black king",
                 .pieces = "Nb1 ke8",
                 .move = "b1c3",
                 .expected = 18 + 19 + 6,
                 .depth = 48,
                 .rootDepth = 48},
        TermCase{.what = "root: black bishop away on the file, closer on the rank",
                 .pieces = "bf8 Ke1",
                 .move = "f8b4",
                 .expected = 9 - 19 - 3,
                 .depth = 48,
                 .rootDepth = 48},
        TermCase{.what = "root: king approaches on the rank",
                 .pieces = "Ke1 ke8",
                 .move = "e1d2",
                 .expected = -9 + 19,
                 .depth = 48,
                 .rootDepth = 48,
                 .whiteToMove = false},
        TermCase{.what = "root: no approach for a rook",
                 .pieces = "Ra1 ke8",
                 .move = "a1a7",
                 .expected = 6,
                 .depth = 48,
                 .rootDepth = 48},
        TermCase{.what = "root of a listing search",
                 .pieces = "Nb1 ke8",
                 .move = "b1c3",
                 .expected = 18 + 19 + 6,
                 .depth = 49,
                 .listBuilding = true},
        TermCase{.what = "not a root",
                 .pieces = "Nb1 ke8",
                 .move = "b1c3",
                 .expected = 6,
                 .depth = 49}));

// A king capture replaces the score and reaches no term, no interruption check and no count.
TEST(KingCapture, ReplacesTheScoreAndSkipsTheEvaluation) {
  scripted::Use();
  struct Case {
    int16_t depth;
    int16_t expected;
  };
  for (const Case c : {Case{50, 29700}, Case{47, 31500}}) {
    position::ResetSearchState();
    position::Place("Ra1 ka8");
    MateDistance = 300;
    TradeBonus = 9;
    ListBuilding = true;
    TimeLimit = 0;
    MainThread.RunningScore = 1000;
    EXPECT_EQ(TrialScore(true, position::MoveOf("a1a8"), c.depth), c.expected);
    EXPECT_EQ(ReplyCount, 0);
    EXPECT_EQ(Board[1][8], -King);

    position::Place("Ka1 ra8");
    ListBuilding = false;
    MainThread.AbortSearch = false;
    EXPECT_EQ(TrialScore(false, position::MoveOf("a8a1"), 50), MateDistance - 30000);
    EXPECT_FALSE(MainThread.AbortSearch);
  }
}

}  // namespace
