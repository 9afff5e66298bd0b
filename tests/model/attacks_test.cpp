#include "model/attacks.h"

#include <gtest/gtest.h>

#include "../test_position.h"

namespace {

struct AttackCase {
  const char* pieces;
  const char* square;
  bool byWhite;
  bool attacked;
};

class SquareAttackedTest : public ::testing::TestWithParam<AttackCase> {};

TEST_P(SquareAttackedTest, ByThePiecesOnTheBoard) {
  const AttackCase& c = GetParam();
  position::Place(c.pieces);
  EXPECT_EQ(SquareAttacked(static_cast<int16_t>(c.square[0] - 'a' + 1),
                           static_cast<int16_t>(c.square[1] - '0'), c.byWhite),
            c.attacked);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, SquareAttackedTest,
    ::testing::Values(
        // Pawns take diagonally forward only, each colour towards its own side.
        AttackCase{"Pe4", "d5", true, true}, AttackCase{"Pe4", "f5", true, true},
        AttackCase{"Pe4", "e5", true, false}, AttackCase{"Pe4", "d3", true, false},
        AttackCase{"pe5", "d4", false, true}, AttackCase{"pe5", "d6", false, false},
        AttackCase{"Pe4", "d5", false, false},
        // Pawns on the edge ranks read the border without harm.
        AttackCase{"Pa8", "b8", true, false}, AttackCase{"ph1", "g1", false, false},
        AttackCase{"Ng1", "f3", true, true}, AttackCase{"Ng1", "e2", true, true},
        AttackCase{"Ng1", "g3", true, false}, AttackCase{"na1", "b3", false, true},
        AttackCase{"Ke1", "d2", true, true}, AttackCase{"Ke1", "e3", true, false},
        AttackCase{"Ra1", "a8", true, true}, AttackCase{"Ra1", "h1", true, true},
        AttackCase{"Ra1 Pa4", "a8", true, false}, AttackCase{"Ra1 pa4", "a5", true, false},
        AttackCase{"Ra1 pa4", "a4", true, true}, AttackCase{"Ra1", "b2", true, false},
        AttackCase{"Bc1", "h6", true, true}, AttackCase{"Bc1 Pe3", "h6", true, false},
        AttackCase{"Bc1", "c2", true, false}, AttackCase{"qd8", "d1", false, true},
        AttackCase{"qd8", "h4", false, true}, AttackCase{"qd8", "e6", false, false},
        // A piece of the other colour attacks nothing for this one.
        AttackCase{"rh8", "h1", true, false}));

TEST(KingInCheck, FindsTheCheckedKing) {
  position::Place("Ke1 ke8 re5");
  EXPECT_TRUE(KingInCheck(true));
  EXPECT_FALSE(KingInCheck(false));
  position::Place("Ke1 ke8 re5 Pe2");
  EXPECT_FALSE(KingInCheck(true));
  // With two kings of one colour, either of them attacked is a check; no king, no check.
  position::Place("Ke1 Ka4 ke8 ra8");
  EXPECT_TRUE(KingInCheck(true));
  position::Place("ke8 Ra8");
  EXPECT_TRUE(KingInCheck(false));
  EXPECT_FALSE(KingInCheck(true));
}

}  // namespace
