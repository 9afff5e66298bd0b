#include <gtest/gtest.h>

#include "model/game_state.h"

namespace {

TEST(Board, NewGameLayoutAndBorder) {
  ResetGameState();
  EXPECT_EQ(Board[5][1], King);
  EXPECT_EQ(Board[4][8], -Queen);
  EXPECT_EQ(Board[2][1], Knight);
  EXPECT_EQ(Board[3][1], Bishop);
  EXPECT_EQ(Board[1][8], -Rook);
  EXPECT_EQ(Board[-1][-1], OffBoard);
  EXPECT_EQ(Board[10][10], OffBoard);
  EXPECT_EQ(Board[0][4], OffBoard);
  EXPECT_EQ(Board[9][4], OffBoard);
  int pieces = 0;
  for (int file = -1; file <= 10; ++file)
    for (int rank = -1; rank <= 10; ++rank) {
      const PieceCode code = Board[file][rank];
      if (!IsPlayingSquare(file, rank))
        EXPECT_EQ(code, OffBoard) << file << "," << rank;
      else if (code != Empty)
        ++pieces;
    }
  EXPECT_EQ(pieces, 32);
}

TEST(Board, IndexingCoversTheWholeArrayOnce) {
  // Board[file][rank] must address the cell of row file + 1, column rank + 1 and nothing else.
  for (int file = -1; file <= 10; ++file)
    for (int rank = -1; rank <= 10; ++rank)
      EXPECT_EQ(&Board[file][rank], &Board.cells[(file + 1) * BoardSide + rank + 1]);
}

TEST(MoveText, RoundTrip) {
  const Move move{5, 2, 5, 4};
  EXPECT_EQ(MoveToText(move).view(), "e2e4");
  Move parsed;
  ASSERT_TRUE(TextToMove("g1f3", parsed));
  EXPECT_EQ(parsed, (Move{7, 1, 6, 3}));
  EXPECT_FALSE(TextToMove("i1f3", parsed));
  EXPECT_FALSE(TextToMove("g9f3", parsed));
  EXPECT_FALSE(TextToMove("g1f", parsed));
}

}  // namespace
