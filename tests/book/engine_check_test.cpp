#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../stockfish.h"
#include "book/book.h"
#include "book_tables.h"
#include "platform/backends/scripted/scripted_backend.h"

namespace {

// Deep enough to see a lost piece or a mating attack, shallow enough to judge every line in
// seconds.
constexpr int JudgingDepth = 10;
// About a pawn; a little above it, for the book keeps the Scandinavian line in which the kings
// castle on opposite wings, which stockfish scores at 111 at this depth.
constexpr int MostAgainstTheServedSide = 120;

// How much a score for White is against the side a table serves.
int Against(Serves serves, int whiteScore) {
  switch (serves) {
    case Serves::Black:
      return whiteScore;
    case Serves::White:
      return -whiteScore;
    case Serves::EitherSide:
      break;
  }
  return std::abs(whiteScore);
}

// The move texts of a line, separated by blanks as the engine reads them.
std::string Spaced(std::string_view line) {
  std::string moves;
  for (size_t i = 0; i + 4 <= line.size(); i += 4) {
    if (!moves.empty()) moves += ' ';
    moves += line.substr(i, 4);
  }
  return moves;
}

class BookEngineCheckTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadBook();
    engine_ = std::make_unique<Stockfish>();
  }
  static void TearDownTestSuite() { engine_.reset(); }
  void SetUp() override {
    scripted::Use();
    ASSERT_TRUE(engine_->Ready()) << "stockfish is needed (the Debian package of that name)";
  }

  static std::unique_ptr<Stockfish> engine_;
};

std::unique_ptr<Stockfish> BookEngineCheckTest::engine_;

TEST_F(BookEngineCheckTest, EveryMoveIsLegalWhereItIsPlayed) {
  for (const BookTable& table : BookTables) {
    for (int h = 1; h <= table.count; ++h) {
      const std::string_view line = table.lines[h].view();
      std::string played;
      for (size_t i = 0; i + 4 <= line.size(); i += 4) {
        const std::string move(line.substr(i, 4));
        const auto legal = engine_->LegalMoves(Stockfish::AfterMoves(played));
        if (!legal || legal->count(move) == 0) {
          ADD_FAILURE() << table.name << " line " << h << ": " << move << " is not legal after \""
                        << played << "\"";
          break;
        }
        played += (played.empty() ? "" : " ") + move;
      }
    }
  }
}

TEST_F(BookEngineCheckTest, NoLineLeavesItsSideClearlyWorse) {
  for (const BookTable& table : BookTables) {
    for (int h = 1; h <= table.count; ++h) {
      const int white = engine_->WhiteScore(Spaced(table.lines[h].view()), JudgingDepth);
      EXPECT_LE(Against(table.serves, white), MostAgainstTheServedSide)
          << table.name << " line " << h << " scores " << white
          << " for White: " << table.lines[h].view();
    }
  }
}

}  // namespace
