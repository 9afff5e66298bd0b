#pragma once

#include <cstdint>

#include "../tests/engine/position.h"
#include "engine/node.h"
#include "engine/search.h"
#include "engine/search_thread.h"

// The search benchmarks' positions and the state they search from, shared by the native and
// the browser benchmark so that both count the same trials.
namespace bench_root {

inline constexpr const char* kPositions[] = {
    "r4rk1/pp2bppp/2n1pn2/3p4/3P4/2NBPN2/PP3PPP/R4RK1 w - - 0 1",
    "2r2rk1/1p2bppp/p1n1p3/3p4/3P1B2/P1N1P3/1P3PPP/2R2RK1 b - - 0 1",
    "r4rk1/1b2bppp/p2ppn2/1p6/3NP3/1BN5/PPP2PPP/3R1RK1 w - - 0 1",
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1",
};

// The state the root driver leaves before an iteration: material, king squares, the trade
// bonus and the mate distance of that root Depth, the list of root moves.
inline bool PrepareRoot(const char* fen, int16_t depth) {
  position::ResetSearchState();
  const bool white = position::SetFen(fen);
  static constexpr int16_t kMaterial[7] = {0, 0, 900, 500, 300, 300, 100};
  int16_t material = 0;
  for (int file = 1; file <= 8; ++file)
    for (int rank = 1; rank <= 8; ++rank) {
      const PieceCode code = Board[file][rank];
      if (code == King) WhiteKingFile = file, WhiteKingRank = rank;
      if (code == -King) BlackKingFile = file, BlackKingRank = rank;
      material = static_cast<int16_t>(material + (code > 0 ? kMaterial[code] : 0) -
                                      (code < 0 ? kMaterial[-code] : 0));
    }
  MoveNumber = 20;
  WhiteToMove = white;
  PlayerIsWhite = !white;
  TradeBonus = static_cast<int16_t>(material / 50 < -30  ? -30
                                    : material / 50 > 30 ? 30
                                                         : material / 50);
  MainThread.RunningScore = material;
  position::ListMoves(white);
  MainThread.RunningScore = material;
  MateDistance = static_cast<int16_t>((49 - depth) / 2 * 100);
  RootDepth = depth;
  return white;
}

}  // namespace bench_root
