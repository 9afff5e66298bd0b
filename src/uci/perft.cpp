#include "uci/perft.h"

#include <algorithm>
#include <string>

#include "engine/line_completion.h"
#include "model/board.h"
#include "model/game_state.h"
#include "uci/engine_move.h"
#include "uci/legal_moves.h"
#include "uci/output.h"
#include "uci/uci_move.h"

namespace {

// The list search leaves the moves in RootMoves, which the next ply's search overwrites.
void ListMoves(LineMoveList& list) {
  ListLegalMoves();
  list.Count = RootMoveCount;
  std::copy(RootMoves + 1, RootMoves + 1 + RootMoveCount, list.Moves);
}

// Made as the search makes it: no rook jump, no en-passant capture, a promoted pawn a queen.
PieceCode MakeEngineMove(const Move& move) {
  const PieceCode captured = Board[move.ToFile][move.ToRank];
  PlayLineMove(Board, move);
  WhiteToMove = !WhiteToMove;
  return captured;
}

void TakeBackEngineMove(const Move& move, PieceCode piece, PieceCode captured) {
  Board[move.ToFile][move.ToRank] = captured;
  Board[move.FromFile][move.FromRank] = piece;
  WhiteToMove = !WhiteToMove;
}

// A stop ends the count early: what has been counted is told all the same.
int64_t CountPaths(int16_t depth) {
  if (StopRequested.load(std::memory_order_relaxed)) return 0;
  LineMoveList list;
  ListMoves(list);
  if (depth == 1) return list.Count;
  int64_t paths = 0;
  for (int16_t k = 0; k < list.Count; ++k) {
    const Move& move = list.Moves[k];
    const PieceCode piece = Board[move.FromFile][move.FromRank];
    const PieceCode captured = MakeEngineMove(move);
    paths += CountPaths(static_cast<int16_t>(depth - 1));
    TakeBackEngineMove(move, piece, captured);
  }
  return paths;
}

}  // namespace

int64_t RunPerft(int16_t depth) {
  LineMoveList list;
  ListMoves(list);
  int64_t total = 0;
  for (int16_t k = 0; k < list.Count; ++k) {
    const Move& move = list.Moves[k];
    const std::string text = UciMoveText(move);
    const PieceCode piece = Board[move.FromFile][move.FromRank];
    const PieceCode captured = MakeEngineMove(move);
    const int64_t paths = depth > 1 ? CountPaths(static_cast<int16_t>(depth - 1)) : 1;
    TakeBackEngineMove(move, piece, captured);
    total += paths;
    Say(text + ": " + std::to_string(paths));
  }
  return total;
}
