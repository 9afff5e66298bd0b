#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../stockfish.h"
#include "../test_position.h"
#include "engine/search.h"
#include "engine/search_thread.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "position.h"

// Our legal-move lists against Debian's stockfish (`go perft 1`) on positions from seeded random
// playouts and on hand-made ones. The search generates neither castling nor en passant and
// promotes only to a queen, so those are left out of stockfish's list; every other difference
// must be the one the listing rule allows: a move after which the opponent has no pseudo-legal
// move at all gets the opponent's starting value from its child and is not listed.
namespace {

struct Sample {
  std::string fen;
  bool white;
};

// The move on Board alone, a pawn reaching the last rank becoming a queen.
void PlayOnBoard(const Move& m) {
  PieceCode piece = Board[m.FromFile][m.FromRank];
  if ((piece == Pawn && m.ToRank == 8) || (piece == -Pawn && m.ToRank == 1))
    piece = static_cast<PieceCode>(piece > 0 ? Queen : -Queen);
  Board[m.FromFile][m.FromRank] = Empty;
  Board[m.ToFile][m.ToRank] = piece;
}

// Every second position along seeded random games, each move drawn from our own legal-move list.
std::vector<Sample> Playouts(int games, int plies) {
  std::mt19937 random(20240521);
  std::vector<Sample> samples;
  for (int game = 0; game < games; ++game) {
    position::ResetSearchState();
    bool white = true;
    for (int ply = 0; ply < plies; ++ply) {
      if (ply % 2 == game % 2) samples.push_back({position::Fen(white), white});
      position::ListMoves(white);
      if (RootMoveCount == 0) break;
      PlayOnBoard(RootMoves[1 + random() % RootMoveCount]);
      white = !white;
    }
  }
  return samples;
}

const std::vector<Sample> kHandMade = {
    {"4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", true},        // check, the checker can be taken
    {"4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", true},      // pinned bishop
    {"3qk3/8/8/8/8/8/3Q4/3K4 w - - 0 1", true},       // pinned queen moves along the pin
    {"4k3/8/8/8/8/3n4/8/r3K3 w - - 0 1", true},       // double check
    {"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", true},        // pawn check
    {"8/8/8/3k4/8/3K4/8/8 w - - 0 1", true},          // kings keep apart
    {"8/1P4k1/8/8/8/8/6K1/8 w - - 0 1", true},        // promotion
    {"r1n1k3/1P6/8/8/8/8/8/4K3 w - - 0 1", true},     // promotion with captures
    {"4k3/8/8/8/8/8/6p1/4K2R b K - 0 1", false},      // black promotion, castling right
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true},   // castling
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", false},  // castling for Black
    {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", true},      // en passant
    {"8/8/8/K2pP2r/8/8/8/4k3 w - d6 0 1", true},      // en passant that would uncover check
    {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", false},        // stalemate
    {"4R1k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", false},    // back-rank mate
    {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", true},  // mated
    {"r1bqkb1r/pppp1Qpp/2n2n2/4p3/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 0 4", false},
    {"k7/8/1Q6/8/8/8/8/7K b - - 0 1", false},             // stalemate in the corner
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", true},  // pins along ranks
    {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", true},
};

// The moves stockfish lists for each sample, castling and en passant left out and promotions
// kept only to a queen (written without the piece letter). The lists stop at the first sample
// stockfish does not answer.
std::vector<std::set<std::string>> ReferenceMoves(Stockfish& stockfish,
                                                  const std::vector<Sample>& samples) {
  std::vector<std::set<std::string>> lists;
  for (const Sample& sample : samples) {
    const auto legal = stockfish.LegalMoves("fen " + sample.fen);
    if (!legal) break;
    std::set<std::string>& current = lists.emplace_back();
    for (const std::string& move : *legal) {
      position::SetFen(sample.fen);
      const Move m = position::MoveOf(move);
      const PieceCode piece = Board[m.FromFile][m.FromRank];
      const bool castling =
          (piece == King || piece == -King) && std::abs(m.ToFile - m.FromFile) == 2;
      const bool enPassant = (piece == Pawn || piece == -Pawn) && m.ToFile != m.FromFile &&
                             Board[m.ToFile][m.ToRank] == Empty;
      if (castling || enPassant) continue;
      if (move.size() == 5 && move[4] != 'q') continue;
      current.insert(move.substr(0, 4));
    }
  }
  return lists;
}

// The opponent has no pseudo-legal move after `move`: a last-ply node for it tries nothing and
// keeps its starting value.
bool LeavesOpponentWithoutMoves(const Sample& sample, const std::string& move) {
  position::SetFen(sample.fen);
  PlayOnBoard(position::MoveOf(move));
  MainThread.NodeCounter = 0;
  Move best;
  const int16_t result = SearchNode(!sample.white, 50, best);
  return MainThread.NodeCounter == 0 && result == (sample.white ? 32000 : -32000);
}

TEST(ReferenceEngine, LegalMovesMatchStockfishUpToTheListingRules) {
  scripted::Use();
  Stockfish stockfish;
  ASSERT_TRUE(stockfish.Ready()) << "stockfish is not installed (tools/packages.sh lists it)";

  std::vector<Sample> samples = Playouts(10, 100);
  samples.insert(samples.end(), kHandMade.begin(), kHandMade.end());
  ASSERT_GE(samples.size(), 300u);
  const auto reference = ReferenceMoves(stockfish, samples);
  ASSERT_EQ(reference.size(), samples.size());

  int compared = 0, opponentWithoutMoves = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const Sample& sample = samples[i];
    position::ResetSearchState();
    position::SetFen(sample.fen);
    position::ListMoves(sample.white);
    std::set<std::string> ours;
    for (int k = 1; k <= RootMoveCount; ++k) ours.insert(std::string(MoveToText(RootMoves[k])));
    EXPECT_EQ(ours.size(), static_cast<size_t>(RootMoveCount)) << sample.fen << ": a move twice";

    for (const std::string& move : ours)
      EXPECT_TRUE(reference[i].count(move)) << sample.fen << ": " << move << " is not legal";
    for (const std::string& move : reference[i]) {
      if (ours.count(move)) continue;
      const bool allowed = LeavesOpponentWithoutMoves(sample, move);
      opponentWithoutMoves += allowed;
      EXPECT_TRUE(allowed) << sample.fen << ": legal move " << move << " is not listed";
      if (allowed)
        std::printf("%s: %s not listed, the opponent has no pseudo-legal move after it\n",
                    sample.fen.c_str(), move.c_str());
    }
    ++compared;
  }
  std::printf("%d positions compared, %d moves left out because the opponent had no move\n",
              compared, opponentWithoutMoves);
}

}  // namespace
