#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "../test_position.h"
#include "engine/search.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "position.h"

// Positions the board editor allows although no game reaches them. The search must neither
// crash nor write past its tables, and must leave the board as it found it.
namespace {

struct EditedCase {
  const char* what;
  const char* pieces;
};

std::ostream& operator<<(std::ostream& out, const EditedCase& c) {
  return out << c.what;
}

class EditedPositionTest : public ::testing::TestWithParam<EditedCase> {
 protected:
  void SetUp() override {
    scripted::Use();
    position::ResetSearchState();
  }
};

TEST_P(EditedPositionTest, ListsAndSearchesBothSidesAndRestoresTheBoard) {
  position::Place(GetParam().pieces);
  SetupGame = true;
  const BoardArray before = Board;
  for (const bool white : {true, false}) {
    position::ListMoves(white);
    EXPECT_LE(RootMoveCount, MaxRootMoves);
    for (int k = 1; k <= RootMoveCount; ++k) {
      const Move m = RootMoves[k];
      const PieceCode piece = Board[m.FromFile][m.FromRank];
      EXPECT_TRUE(white ? piece > 0 : piece < 0) << MoveToText(m).view();
      EXPECT_TRUE(IsPlayingSquare(m.ToFile, m.ToRank)) << MoveToText(m).view();
    }
    RootDepth = 47;
    Move best;
    SearchNode(white, 47, best);
    EXPECT_EQ(std::memcmp(&before, &Board, sizeof Board), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Editor, EditedPositionTest,
    ::testing::Values(EditedCase{"no kings", "Qd4 Nb1 qd5 pa7"},
                      EditedCase{"two white kings", "Ke1 Kh1 Pd2 ke8 pd7"},
                      EditedCase{"nine queens",
                                 "Qa1 Qb1 Qc1 Qd1 Qe3 Qf1 Qg1 Qc2 Qa2 Ke2 kh8 ph7 pg7"},
                      EditedCase{"27 queens around the centre",
                                 "Qb8 Qc8 Qd8 Qe8 Qf8 Qg8 Qh8 Qa7 Qh7 Qa6 Qh6 Qa5 Qh5 Qa4 Qh4 "
                                 "Qa3 Qh3 Qa2 Qh2 Qa1 Qb1 Qc1 Qd1 Qe1 Qf1 Qg1 Qh1 na8"},
                      EditedCase{"pawns on the first and last ranks", "Pa1 Pb8 pc1 pd8 Ke4 ke6"},
                      EditedCase{"kings side by side", "Ke4 ke5 Pa2 pa7"}));

// One side has at most a few hundred moves under these generators (27 queens around an empty
// centre, the most we found, have 285), so a listing search stays below 300 entries. A listing
// rooted one ply higher lists the replies instead: 400 from the initial position. The list keeps
// the first 300, the replies to White's first fifteen moves, and drops the rest.
TEST(ListLimit, KeepsTheFirstThreeHundredMoves) {
  scripted::Use();
  position::ResetSearchState();
  ListBuilding = true;
  Move best;
  SearchNode(true, 48, best);
  ListBuilding = false;
  ASSERT_EQ(RootMoveCount, MaxRootMoves);
  EXPECT_EQ(RootMoves[1], position::MoveOf("a7a6"));
  EXPECT_EQ(RootMoves[281], position::MoveOf("a7a6"));
  EXPECT_EQ(RootMoves[MaxRootMoves], position::MoveOf("g8h6"));
  for (int k = 1; k <= MaxRootMoves; ++k)
    ASSERT_LT(Board[RootMoves[k].FromFile][RootMoves[k].FromRank], 0);
}

}  // namespace
