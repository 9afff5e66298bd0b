#include "uci/position.h"

#include <gtest/gtest.h>

#include <string>

#include "model/game_state.h"
#include "platform/backends/scripted/scripted_backend.h"

namespace {

class PositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scripted::Use();
    ResetPosition();
  }

  static void Set(const std::string& arguments) {
    std::string fault;
    ASSERT_TRUE(SetPosition(arguments, fault)) << arguments << ": " << fault;
  }

  static PieceCode At(const char* square) { return Board[square[0] - 'a' + 1][square[1] - '0']; }
};

// Castling moves the rook, en passant takes the passed pawn and a promotion letter chooses the
// piece, although the search itself never plays the first two and always promotes to a queen.
TEST_F(PositionTest, SpecialMovesAreMadeByTheRulesOfChess) {
  struct Square {
    const char* name;
    PieceCode piece;
  };
  struct Case {
    const char* position;
    Square squares[4];
  };
  const Case cases[] = {
      {"startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1",
       {{"g1", King}, {"f1", Rook}, {"h1", Empty}, {"e1", Empty}}},
      {"fen r3k3/8/8/8/8/8/8/4K3 b q - 0 1 moves e8c8",
       {{"c8", -King}, {"d8", -Rook}, {"a8", Empty}, {"e8", Empty}}},
      {"startpos moves e2e4 a7a6 e4e5 d7d5 e5d6",
       {{"d6", Pawn}, {"d5", Empty}, {"e5", Empty}, {"d7", Empty}}},
      {"fen 4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2 moves e5d6",
       {{"d6", Pawn}, {"d5", Empty}, {"e5", Empty}, {"e8", -King}}},
      {"fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves a7a8n",
       {{"a8", Knight}, {"a7", Empty}, {"e1", King}, {"e8", -King}}},
      {"fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves a7a8",
       {{"a8", Queen}, {"a7", Empty}, {"e1", King}, {"e8", -King}}},
      {"fen 4k3/8/8/8/8/8/p7/4K3 b - - 0 1 moves a2a1r",
       {{"a1", -Rook}, {"a2", Empty}, {"e1", King}, {"e8", -King}}},
  };
  for (const Case& c : cases) {
    Set(c.position);
    for (const Square& square : c.squares)
      EXPECT_EQ(At(square.name), square.piece) << c.position << ": " << square.name;
  }
}

TEST_F(PositionTest, CastlingNeedsItsRightAndAFreeSafePath) {
  for (const char* refused : {
           "fen 4k3/8/8/8/8/8/8/4K2R w Q - 0 1 moves e1g1",
           "fen 4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1 moves e1g1 e8d8 g1e1 d8e8 e1c1",
           "fen 4k3/8/8/8/8/5r2/8/4K2R w K - 0 1 moves e1g1",
           "fen 4k3/8/8/8/8/8/8/R3KB1R w KQ - 0 1 moves e1g1",
           "fen 4k3/8/8/8/8/8/8/4K2R w K - 0 1 moves h1h2 e8d8 h2h1 d8e8 e1g1",
       }) {
    std::string fault;
    EXPECT_FALSE(SetPosition(refused, fault)) << refused;
  }
  Set("fen 4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1 moves e1c1");
  EXPECT_EQ(At("d1"), Rook);
}

TEST_F(PositionTest, RecordFieldsBecomeTheGameState) {
  Set("fen r3k2r/8/8/3pP3/8/8/8/R3K2R w Kq d6 0 12");
  EXPECT_TRUE(WhiteToMove);
  EXPECT_EQ(MoveNumber, 11) << "White to move in move 12 has made 11 moves";
  EXPECT_TRUE(SetupGame);
  EXPECT_FALSE(RookH1Moved);
  EXPECT_TRUE(RookA1Moved);
  EXPECT_FALSE(WhiteKingMoved);
  EXPECT_TRUE(RookH8Moved);
  EXPECT_FALSE(RookA8Moved);
  EXPECT_FALSE(BlackKingMoved);
  EXPECT_EQ(BlackDoubleStepFile, 4);
  EXPECT_TRUE(GameLine.empty());
  EXPECT_FALSE(CurrentPosition.FromStart);

  Set("fen 4k3/8/8/8/8/8/8/4K3 b - e3 0 7");
  EXPECT_EQ(MoveNumber, 7);
  EXPECT_TRUE(WhiteKingMoved);
  EXPECT_TRUE(BlackKingMoved);
  EXPECT_EQ(WhiteDoubleStepFile, 0) << "no pawn made that double step";

  Set("fen 4k3/8/8/8/8/8/8/4K3 w - -");
  EXPECT_EQ(MoveNumber, 0);
}

TEST_F(PositionTest, MovesFromTheStartKeepTheGameLineAndTheEnginesRecentSquares) {
  Set("startpos moves e2e4 e7e5 g1f3 b8c6");
  EXPECT_EQ(GameLine.view(), "e2e4e7e5g1f3b8c6");
  EXPECT_EQ(MoveNumber, 2);
  EXPECT_TRUE(CurrentPosition.FromStart);
  EXPECT_EQ(CurrentPosition.MovesPlayed, 4);
  // White is to move: its moves 1 and 2 wrote slots 2 and 3.
  const int16_t files[5] = {0, 0, 5, 6, 0};
  const int16_t ranks[5] = {0, 0, 4, 3, 0};
  for (int slot = 1; slot <= 4; ++slot) {
    EXPECT_EQ(RecentToFile[slot], files[slot]) << slot;
    EXPECT_EQ(RecentToRank[slot], ranks[slot]) << slot;
  }
  Set("startpos moves e2e4 e7e5 g1f3");
  EXPECT_EQ(RecentToFile[2], 5);
  EXPECT_EQ(RecentToRank[2], 5);
  EXPECT_EQ(RecentToFile[3], 0);
}

// A faulty move ends the list: the moves before it stand. A faulty start leaves no position.
TEST_F(PositionTest, AFaultKeepsTheMovesBeforeItAndAFaultyStartLeavesNoPosition) {
  struct Case {
    const char* arguments;
    const char* fault;
    const char* line;  // the game line that stands, or nullptr for none
  };
  const Case cases[] = {
      {"startpos moves e2e4 e7e5 e4e5 g1f3", "move 3 e4e5: illegal move", "e2e4e7e5"},
      {"startpos moves d2d4 e7e9", "move 2 e7e9: not a move", "d2d4"},
      {"startpos moves a2a3q", "move 1 a2a3q: a promotion letter on a move that does not promote",
       ""},
      {"startpos e2e4", "expected moves, found e2e4", ""},
      {"fen 8/8/8/8/8/8/8/8 w - - 0 1", "fen: each side needs exactly one king", nullptr},
      {"somewhere", "position needs startpos or fen", nullptr},
  };
  for (const Case& c : cases) {
    Set("startpos moves g1f3 g8f6 b1c3");
    std::string fault;
    EXPECT_FALSE(SetPosition(c.arguments, fault)) << c.arguments;
    EXPECT_EQ(fault, c.fault) << c.arguments;
    EXPECT_EQ(CurrentPosition.Missing, c.line == nullptr ? c.fault : "") << c.arguments;
    if (c.line == nullptr) continue;
    EXPECT_EQ(GameLine.view(), c.line) << c.arguments;
    EXPECT_EQ(CurrentPosition.MovesPlayed, static_cast<int32_t>(std::string(c.line).size() / 4));
    EXPECT_EQ(WhiteToMove, CurrentPosition.MovesPlayed % 2 == 0) << c.arguments;
    EXPECT_TRUE(CurrentPosition.FromStart);
  }
  // The engine's recent squares are those of the moves that stand.
  Set("startpos moves d2d4 d7d5");
  std::string fault;
  EXPECT_FALSE(SetPosition("startpos moves e2e4 e7e5 g1f3 b8c6 e1e3", fault));
  EXPECT_EQ(RecentToFile[2], 5);
  EXPECT_EQ(RecentToRank[2], 4);
  EXPECT_EQ(RecentToFile[3], 6);
}

// The move number has 16 bits: the move that would carry it past 32767 is refused, and the
// moves before it stand.
TEST_F(PositionTest, AListPastTheLastMoveNumberEndsBeforeIt) {
  std::string arguments = "fen 4k3/8/8/8/8/8/8/4K3 w - - 0 9999 moves";
  const char* const cycle[] = {" e1d1", " e8d8", " d1e1", " d8e8"};
  for (int ply = 0; ply < 45541; ++ply) arguments += cycle[ply % 4];
  std::string fault;
  EXPECT_FALSE(SetPosition(arguments, fault));
  EXPECT_EQ(fault, "move 45539 d1e1: the move number would pass 32767");
  EXPECT_EQ(MoveNumber, 32767);
  EXPECT_EQ(CurrentPosition.MovesPlayed, 45538);
  EXPECT_TRUE(WhiteToMove);
}

}  // namespace
