#include "engine/line_completion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "../test_position.h"
#include "engine/legality.h"
#include "model/attacks.h"
#include "position.h"

// The lines a front end tells: legal by the legality test, whole to the depth or to the mate.
namespace {

std::set<std::string> Texts(const Move* moves, int count) {
  std::set<std::string> texts;
  for (int k = 0; k < count; ++k) texts.insert(std::string(MoveToText(moves[k]).view()));
  return texts;
}

// The moves of the line's rules against those of the listing search, on the game's board.
void ExpectTheListingSearchsMoves(bool white, const std::string& where) {
  LineMoveList list;
  ListLineMoves(Board, white, list);
  position::ListMoves(white);
  EXPECT_EQ(Texts(list.Moves, list.Count), Texts(RootMoves + 1, RootMoveCount)) << where;
}

class LineCompletionTest : public ::testing::Test {
 protected:
  void SetUp() override { position::ResetSearchState(); }

  // `line` (move texts separated by blanks) completed from `fen`, checked move by move by the
  // legality test on the game's board; the board then stands after the line.
  std::string Completed(const char* fen, const std::string& line, int16_t plies,
                        int16_t mateMoves) {
    const bool white = position::SetFen(fen);
    MoveLine moves;
    for (size_t at = 0; at + 4 <= line.size(); at += 5)
      moves.Set(moves.Count++, position::MoveOf(line.substr(at, 4)));
    CompleteLine(Board, white, moves, plies, mateMoves);
    std::string text;
    side_ = white;
    for (int16_t ply = 0; ply < moves.Count; ++ply) {
      const Move move = moves.At(ply);
      position::ListMoves(side_);
      EXPECT_TRUE(IsListedMove(move)) << fen << ": " << MoveToText(move).view();
      PlayLineMove(Board, move);
      side_ = !side_;
      if (!text.empty()) text += ' ';
      text += MoveToText(move).view();
    }
    return text;
  }

  // After the line: the side to move has no move of the search.
  bool NoMoveLeft() {
    LineMoveList list;
    ListLineMoves(Board, side_, list);
    return list.Count == 0;
  }

  bool InCheck() const { return KingInCheck(side_); }

 private:
  bool side_ = true;
};

// Checks, pins, promotions, captures of every piece and a king walking into an attack: the
// same moves in each position and after each of its moves.
TEST_F(LineCompletionTest, ListsTheMovesTheListingSearchListsOneAndTwoPliesDeep) {
  const char* const fens[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",
      "1r2k3/1R2r3/8/p1p2K1p/P1ppP3/4N1RP/2P2B2/3Q1B2 w",
      "3q1bnr/r1p1kp2/1pPp2bp/4p2Q/p7/B1P1P1PB/P1NP1P2/R2K2NR b",
      "4q1rk/2p3bP/bP2p3/2Pp3Q/1P1P1p1P/R3P2N/3n1KP1/1NB4R w",
      "2bBk3/6p1/1P1ppr2/4Q2p/1K6/1PP2PPP/4P2R/2r1bB2 b",
      "8/8/8/8/8/6k1/5p2/7K b",
      "4k3/8/8/1b6/8/8/3N4/4K3 w",
  };
  for (const char* fen : fens) {
    const bool white = position::SetFen(fen);
    const BoardArray root = Board;
    ExpectTheListingSearchsMoves(white, fen);
    Board = root;
    LineMoveList first;
    ListLineMoves(root, white, first);
    for (int16_t k = 0; k < first.Count; ++k) {
      Board = root;
      PlayLineMove(Board, first.Moves[k]);
      ExpectTheListingSearchsMoves(
          !white, std::string(fen) + " " + std::string(MoveToText(first.Moves[k]).view()));
    }
  }
}

// A mate in N is 2N - 1 moves ending in mate, whatever the search's line holds: none but the
// first move, an illegal reply, or nothing at all; a side mated in N makes 2N moves.
TEST_F(LineCompletionTest, AMateLineRunsToTheMate) {
  struct Case {
    const char* fen;
    const char* line;
    int16_t mateMoves;
  };
  const Case cases[] = {
      {"6k1/5ppp/8/8/8/8/8/R5K1 w", "a1a8", 1},
      {"r5k1/8/8/8/8/8/5PPP/6K1 b", "", 1},
      {"7k/8/5K2/8/8/8/8/R7 w", "", 2},
      {"r7/8/8/8/8/5k2/8/7K b", "f3f2", 2},
      {"1r2k3/1R2r3/8/p1p2K1p/P1ppP3/4N1RP/2P2B2/3Q1B2 w", "g3g8 e7e6", 2},
      {"8/2R5/8/8/3R4/8/8/3K2k1 w", "c7g7", 3},
      {"3k2K1/8/8/3r4/8/8/2r5/8 b", "", 3},
      {"7k/5P2/6K1/8/8/8/8/8 w", "", 1},
      {"8/8/8/8/8/6k1/5p2/7K b", "f2f1", 1},
      {"3q1bnr/r1p1kp2/1pPp2bp/4p2Q/p7/B1P1P1PB/P1NP1P2/R2K2NR b", "a7a6", -1},
  };
  for (const Case& c : cases) {
    const std::string line = Completed(c.fen, c.line, 9, c.mateMoves);
    const size_t wanted = c.mateMoves > 0 ? 2 * c.mateMoves - 1 : -2 * c.mateMoves;
    EXPECT_EQ(std::count(line.begin(), line.end(), ' ') + 1, wanted) << c.fen << ": " << line;
    EXPECT_EQ(line.substr(0, std::string(c.line).substr(0, 4).size()),
              std::string(c.line).substr(0, 4))
        << c.fen;
    EXPECT_TRUE(NoMoveLeft() && InCheck()) << c.fen << ": " << line;
  }
}

// A line keeps the search's legal moves, is cut at its first illegal one and runs on to its
// plies, unless a mate or a stalemate ends it.
TEST_F(LineCompletionTest, ACentipawnLineRunsToItsPliesOrToTheEnd) {
  struct Case {
    const char* fen;
    const char* line;
    const char* kept;  // the line's start that stays
    int16_t plies;
    size_t moves;
  };
  const Case cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", "e2e4 e7e5 g1f3", "e2e4 e7e5 g1f3", 3, 3},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", "e2e4 e8e7 g1f3", "e2e4", 5, 5},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", "e2e4 e7e5 g1f3 b8c6", "e2e4 e7e5", 2, 2},
      {"4q1rk/2p3bP/bP2p3/2Pp3Q/1P1P1p1P/R3P2N/3n1KP1/1NB4R w", "h7g8 h8h7", "h7g8", 4, 4},
      {"k7/8/1K6/8/8/8/8/2Q5 w", "c1c7", "c1c7", 4, 1},
  };
  for (const Case& c : cases) {
    const std::string line = Completed(c.fen, c.line, c.plies, 0);
    EXPECT_EQ(std::count(line.begin(), line.end(), ' ') + 1, c.moves) << c.fen << ": " << line;
    EXPECT_EQ(line.substr(0, std::string(c.kept).size()), c.kept) << c.fen << ": " << line;
    if (c.moves < static_cast<size_t>(c.plies)) {
      EXPECT_TRUE(NoMoveLeft() && !InCheck()) << c.fen << ": " << line;
    }
  }
}

}  // namespace
