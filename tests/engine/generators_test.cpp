#include <gtest/gtest.h>

#include <ostream>

#include "engine/search.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "position.h"

namespace {

// Each position has no king of the side to move, so nothing it tries is refuted: the listing
// search lists every move the generators try, in the order they try them. The opponent's king
// stands out of reach, so that every move has a reply.
struct GeneratorCase {
  const char* what;
  const char* pieces;
  bool white;
  const char* tried;
};

std::ostream& operator<<(std::ostream& out, const GeneratorCase& c) {
  return out << c.what;
}

class GeneratorTest : public ::testing::TestWithParam<GeneratorCase> {
 protected:
  void SetUp() override {
    scripted::Use();
    position::ResetSearchState();
  }
};

TEST_P(GeneratorTest, TriesTargetsInOrder) {
  const GeneratorCase& c = GetParam();
  position::Place(c.pieces);
  position::ListMoves(c.white);
  EXPECT_EQ(position::ListedMoves(), c.tried);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, GeneratorTest,
    ::testing::Values(
        GeneratorCase{"pawn blocked two ahead", "Pe2 pe4 kh8", true, "e2e3"},
        GeneratorCase{"pawn blocked", "Pe2 ne3 kh8", true, ""},
        GeneratorCase{"pawn steps then captures towards h first", "Pe2 pd3 pf3 kh8", true,
                      "e2e3 e2e4 e2f3 e2d3"},
        GeneratorCase{"pawn promotes, capture towards the border skipped", "Ph7 rg8 ka1", true,
                      "h7h8 h7g8"},
        GeneratorCase{"pawn on the last rank", "Pe8 ka1", true, ""},
        GeneratorCase{"pawn on the first rank has no double step", "Pe1 ka8", true, "e1e2"},
        GeneratorCase{"black pawn captures towards a first", "pe7 Pd6 Pf6 Kh1", false,
                      "e7e6 e7e5 e7d6 e7f6"},
        GeneratorCase{"black pawn promotes and captures", "pa2 Nb1 Kh8", false, "a2a1 a2b1"},
        GeneratorCase{"knight in the corner", "Na1 kh8", true, "a1b3 a1c2"},
        GeneratorCase{"black knight", "nd5 Kh1", false, "d5c3 d5e3 d5f4 d5b4 d5c7 d5e7 d5f6 d5b6"},
        GeneratorCase{"king", "Ke4 kh8", true, "e4f5 e4d5 e4e5 e4e3 e4f3 e4d3 e4f4 e4d4"},
        GeneratorCase{"black king", "kd5 Ka1", false, "d5c4 d5e4 d5d4 d5c5 d5c6 d5e6 d5e5 d5d6"},
        GeneratorCase{"rook on an empty board", "Ra1 kh8", true,
                      "a1a2 a1a3 a1a4 a1a5 a1a6 a1a7 a1a8 a1b1 a1c1 a1d1 a1e1 a1f1 a1g1 a1h1"},
        GeneratorCase{"rook in the far corner stops on the border", "Rh8 ka1", true,
                      "h8h7 h8h6 h8h5 h8h4 h8h3 h8h2 h8h1 h8g8 h8f8 h8e8 h8d8 h8c8 h8b8 h8a8"},
        GeneratorCase{"bishop: quiet moves nearest first, the capture last", "Bc1 pf4 kh8", true,
                      "c1b2 c1a3 c1d2 c1e3 c1f4"},
        GeneratorCase{"black bishop", "bd4 Pc3 Pe3 Pc5 Pe5 Kh8", false, "d4c3 d4e3 d4c5 d4e5"},
        GeneratorCase{"queen: rook rays, then bishop rays", "Qa1 pa3 pc1 pb2 kh8", true,
                      "a1a2 a1a3 a1b1 a1c1 a1b2"},
        GeneratorCase{"black queen: bishop rays, then rook rays", "qh8 Pg7 Ph6 Pf8 Ka1", false,
                      "h8g7 h8h7 h8h6 h8g8 h8f8"},
        GeneratorCase{"own pieces block, the king capture ends the search", "Ra1 Pa2 kc1 Nh1", true,
                      "a2a3 a2a4 a1b1"}));

}  // namespace
