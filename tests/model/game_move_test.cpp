#include <gtest/gtest.h>

#include <string>

#include "../test_position.h"
#include "model/game_move.h"

namespace {

void Play(const char* moves) {
  for (const char* text = moves; *text != '\0'; text += 4) {
    Move move;
    ASSERT_TRUE(TextToMove(text, move)) << text;
    MakeGameMove(move);
    ExpireDoubleStep();
  }
}

class GameMoveTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }
};

TEST_F(GameMoveTest, MoveNumberCountsWhiteMoves) {
  Play("e2e4");
  EXPECT_EQ(MoveNumber, 1);
  EXPECT_FALSE(WhiteToMove);
  Play("e7e5");
  EXPECT_EQ(MoveNumber, 1);
  Play("g1f3");
  EXPECT_EQ(MoveNumber, 2);
  EXPECT_EQ(GameLine.view(), "e2e4e7e5g1f3");
}

TEST_F(GameMoveTest, DoubleStepLivesForOneReply) {
  Play("g1f3e7e5");
  EXPECT_EQ(BlackDoubleStepFile, 5);  // White to move: Black's double step is current
  Play("f3g1");
  EXPECT_EQ(BlackDoubleStepFile, 0);
}

TEST_F(GameMoveTest, CastlingJumpsTheRook) {
  Play("e2e4e7e5g1f3b8c6f1c4g8f6");
  const GameMoveEffects effects = MakeGameMove(Move{5, 1, 7, 1});
  EXPECT_TRUE(effects.RookJumped);
  EXPECT_EQ(effects.RookFromFile, 8);
  EXPECT_EQ(effects.RookToFile, 6);
  EXPECT_EQ(effects.RookRank, 1);
  EXPECT_EQ(Board[7][1], King);
  EXPECT_EQ(Board[6][1], Rook);
  EXPECT_EQ(Board[8][1], Empty);
  EXPECT_TRUE(WhiteKingMoved);
  EXPECT_FALSE(RookH1Moved);
}

TEST_F(GameMoveTest, QueensideCastlingForBlack) {
  Board[2][8] = Board[3][8] = Board[4][8] = Empty;
  WhiteToMove = false;
  MakeGameMove(Move{5, 8, 3, 8});
  EXPECT_EQ(Board[3][8], -King);
  EXPECT_EQ(Board[4][8], -Rook);
  EXPECT_EQ(Board[1][8], Empty);
  EXPECT_TRUE(BlackKingMoved);
}

TEST_F(GameMoveTest, EnPassantRemovesThePassedPawn) {
  Play("e2e4a7a6e4e5d7d5");
  const GameMoveEffects effects = MakeGameMove(Move{5, 5, 4, 6});
  EXPECT_TRUE(effects.EnPassant);
  EXPECT_EQ(effects.CapturedFile, 4);
  EXPECT_EQ(effects.CapturedRank, 5);
  EXPECT_EQ(Board[4][5], Empty);
  EXPECT_EQ(Board[4][6], Pawn);
}

TEST_F(GameMoveTest, CaptureOnACornerSetsItsFlag) {
  for (int rank = 2; rank <= 7; ++rank) Board[8][rank] = Empty;
  Board[8][8] = -Knight;  // no rook stands there: the flag is set all the same
  MakeGameMove(Move{8, 1, 8, 8});
  EXPECT_TRUE(RookH1Moved);
  EXPECT_TRUE(RookH8Moved);
  EXPECT_FALSE(RookA8Moved);
}

TEST_F(GameMoveTest, EachCornerRookLosesItsCastlingWhenItMovesOrIsTaken) {
  struct Case {
    const char* pieces;
    const char* move;
    int corner;  // 0 a1, 1 h1, 2 a8, 3 h8
  };
  const Case cases[] = {
      {"Ke1 Ra1 ke8", "a1a4", 0},     {"Ke1 Rh1 ke8", "h1h4", 1},
      {"Ke1 ke8 ra8", "a8a5", 2},     {"Ke1 ke8 rh8", "h8h5", 3},
      {"Ke1 Ra1 ke8 bf6", "f6a1", 0}, {"Ke1 Rh1 ke8 bc6", "c6h1", 1},
      {"Ke1 Bf3 ke8 ra8", "f3a8", 2}, {"Ke1 Bc3 ke8 rh8", "c3h8", 3},
  };
  for (const Case& c : cases) {
    ResetGameState();
    position::Place(c.pieces);
    Move move;
    ASSERT_TRUE(TextToMove(c.move, move)) << c.move;
    MakeGameMove(move);
    const bool moved[4] = {RookA1Moved, RookH1Moved, RookA8Moved, RookH8Moved};
    for (int corner = 0; corner < 4; ++corner)
      EXPECT_EQ(moved[corner], corner == c.corner)
          << c.pieces << " " << c.move << " corner " << corner;
  }
}

TEST_F(GameMoveTest, PromotionTakesTheChosenKind) {
  Board[1][7] = Pawn;
  Board[1][8] = Empty;
  MakeGameMove(Move{1, 7, 1, 8}, Knight);
  EXPECT_EQ(Board[1][8], Knight);
  Board[2][2] = -Pawn;
  Board[2][1] = Empty;
  MakeGameMove(Move{2, 2, 2, 1});
  EXPECT_EQ(Board[2][1], -Queen);
}

TEST_F(GameMoveTest, GameLineStopsGrowingAt102) {
  struct Case {
    int before;
    int after;
  };
  for (const Case c :
       {Case{96, 100}, Case{100, 104}, Case{98, 102}, Case{102, 102}, Case{104, 104}}) {
    ResetGameState();
    GameLine.Assign(std::string(c.before, 'x'));
    MakeGameMove(Move{7, 1, 6, 3});
    EXPECT_EQ(GameLine.size(), c.after) << c.before;
  }
}

}  // namespace
