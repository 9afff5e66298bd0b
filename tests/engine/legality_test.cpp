#include "engine/legality.h"

#include <gtest/gtest.h>

#include "../test_position.h"
#include "engine/root_search.h"
#include "model/game_state.h"

namespace {

Move M(const char* text) {
  Move move;
  EXPECT_TRUE(TextToMove(text, move)) << text;
  return move;
}

class LegalityTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSearchState(); }
};

struct CastlingCase {
  const char* pieces;
  bool whiteToMove;
  const char* move;
  bool legal;
  const char* why;
};

TEST_F(LegalityTest, CastlingByRecordsAndRules) {
  const CastlingCase cases[] = {
      {"Ke1 Rh1 Ra1 ke8", true, "e1g1", true, "short"},
      {"Ke1 Rh1 Ra1 ke8", true, "e1c1", true, "long"},
      {"Ke1 Rh1 ke8", true, "e1g2", false, "not on the home rank"},
      {"Ke1 Rh1 ke8", true, "e1h1", false, "three files"},
      {"Ke1 Rh1 Ng1 ke8", true, "e1g1", false, "landing square occupied"},
      {"Ke1 Rh1 bf1 ke8", true, "e1g1", false, "square between occupied"},
      {"Ke1 Ra1 Nb1 ke8", true, "e1c1", false, "b1 occupied"},
      {"Ke1 Ra1 ke8 rb8", true, "e1c1", true, "b1 attacked but not crossed"},
      {"Ke1 Rh1 ke8 re7", true, "e1g1", false, "in check"},
      {"Ke1 Rh1 ke8 rf7", true, "e1g1", false, "through check"},
      {"Ke1 Rh1 ke8 rg7", true, "e1g1", false, "into check"},
      {"Ke1 Rh1 ke8 rh7", true, "e1g1", true, "rook attacked"},
      {"Ke1 ke8", true, "e1g1", false, "no rook"},
      {"Ke1 Bh1 ke8", true, "e1g1", false, "no rook, a bishop"},
      {"Kd1 Rh1 ke8", true, "d1f1", false, "king off its home square"},
      {"ke8 rh8 ra8 Ke1", false, "e8g8", true, "Black short"},
      {"ke8 ra8 Ke1 Bg5", false, "e8c8", false, "Black through d8"},
      {"ke8 rh8 Ke1", true, "e8g8", false, "not Black's turn"},
  };
  for (const CastlingCase& c : cases) {
    position::Place(c.pieces);
    WhiteToMove = c.whiteToMove;
    EXPECT_EQ(IsLegalCastling(M(c.move)), c.legal) << c.why;
    EXPECT_EQ(IsLegalMove(M(c.move)), c.legal) << c.why;
  }
}

TEST_F(LegalityTest, CastlingNeedsUnmovedKingAndRook) {
  struct FlagCase {
    bool* flag;
    const char* move;
  };
  for (const FlagCase c : {FlagCase{&WhiteKingMoved, "e1g1"}, FlagCase{&WhiteKingMoved, "e1c1"},
                           FlagCase{&RookH1Moved, "e1g1"}, FlagCase{&RookA1Moved, "e1c1"}}) {
    position::Place("Ke1 Rh1 Ra1 ke8");
    WhiteKingMoved = RookA1Moved = RookH1Moved = false;
    *c.flag = true;
    EXPECT_FALSE(IsLegalCastling(M(c.move))) << c.move;
  }
  // The other wing stays open.
  position::Place("Ke1 Rh1 Ra1 ke8");
  WhiteKingMoved = RookA1Moved = false;
  RookH1Moved = true;
  EXPECT_TRUE(IsLegalCastling(M("e1c1")));
}

TEST_F(LegalityTest, EnPassantOnlyRightAfterTheDoubleStep) {
  position::Place("Ke1 Pe5 ke8 pd5");
  WhiteToMove = true;
  BlackDoubleStepFile = 4;
  EXPECT_TRUE(IsLegalEnPassant(M("e5d6")));
  EXPECT_TRUE(IsLegalMove(M("e5d6")));
  EXPECT_FALSE(IsLegalEnPassant(M("e5f6"))) << "no double step on f";
  BlackDoubleStepFile = 0;
  EXPECT_FALSE(IsLegalEnPassant(M("e5d6")));
  BlackDoubleStepFile = 6;
  EXPECT_FALSE(IsLegalEnPassant(M("e5d6"))) << "the record names another file";

  position::Place("Ke1 Pe4 ke8 pd4");
  WhiteToMove = false;
  WhiteDoubleStepFile = 5;
  EXPECT_TRUE(IsLegalEnPassant(M("d4e3")));
  EXPECT_FALSE(IsLegalEnPassant(M("d4c3")));
}

// Positions no game reaches but the editor makes, with the record of a double step on d.
TEST_F(LegalityTest, EnPassantNeedsThePawnBesideAndAnEmptyTargetSquare) {
  struct Case {
    const char* pieces;
    bool legal;
    const char* why;
  };
  for (const Case c : {Case{"Ke1 Pe5 ke8 pd5", true, "the pawn beside"},
                       Case{"Ke1 Pe5 ke8", false, "no pawn beside"},
                       Case{"Ke1 Pe5 ke8 nd5", false, "a knight beside"},
                       Case{"Ke1 Pe5 ke8 pd5 nd6", false, "the target square taken"}}) {
    position::Place(c.pieces);
    WhiteToMove = true;
    BlackDoubleStepFile = 4;
    EXPECT_EQ(IsLegalEnPassant(M("e5d6")), c.legal) << c.why;
  }
}

TEST_F(LegalityTest, EnPassantThatExposesTheKingIsRefused) {
  // Both pawns leave the fifth rank at once, opening it to the rook.
  position::Place("Ka5 Pe5 ke8 pd5 rh5");
  WhiteToMove = true;
  BlackDoubleStepFile = 4;
  EXPECT_FALSE(IsLegalEnPassant(M("e5d6")));
  EXPECT_EQ(Board[4][5], -Pawn) << "the trial capture is taken back";
  EXPECT_EQ(Board[5][5], Pawn);
  EXPECT_EQ(Board[4][6], Empty);
  // A capture that removes the checking pawn itself is fine.
  position::Place("Ke4 Pe5 ke8 pd5");
  EXPECT_TRUE(IsLegalEnPassant(M("e5d6")));
}

TEST_F(LegalityTest, ListedMovesAndBadSquares) {
  RootMoveCount = 2;
  RootMoves[1] = M("e2e4");
  RootMoves[2] = M("g1f3");
  RootMoves[3] = M("d2d4");  // beyond the count
  EXPECT_TRUE(IsLegalMove(M("g1f3")));
  EXPECT_FALSE(IsLegalMove(M("d2d4")));
  EXPECT_FALSE(IsLegalMove(Move{5, 1, 7, 0}));
  EXPECT_FALSE(IsLegalMove(Move{0, 5, 1, 6}));
  EXPECT_FALSE(IsLegalMove(Move{9, 9, 10, 10}));
}

TEST_F(LegalityTest, SpecialMovesOfTheSideToMove) {
  // Black's only move is the en-passant capture: the king is boxed in, the pawn blocked.
  position::Place("ka8 Pb6 Kc7 pd4 Pe4 Pd3");
  WhiteToMove = false;
  WhiteDoubleStepFile = 5;
  SpecialMoveList list = ListSpecialMoves();
  ASSERT_EQ(list.Count, 1);
  EXPECT_EQ(list.Moves[0], M("d4e3"));

  position::Place("Ke1 Ra1 Rh1 Pc5 Pe5 ke8 pd5");
  WhiteToMove = true;
  BlackDoubleStepFile = 4;
  list = ListSpecialMoves();
  ASSERT_EQ(list.Count, 4);
  EXPECT_EQ(list.Moves[0], M("e1g1"));
  EXPECT_EQ(list.Moves[1], M("e1c1"));
  EXPECT_EQ(list.Moves[2], M("c5d6"));
  EXPECT_EQ(list.Moves[3], M("e5d6"));

  BlackDoubleStepFile = 0;
  WhiteKingMoved = true;
  EXPECT_EQ(ListSpecialMoves().Count, 0);
}

}  // namespace
