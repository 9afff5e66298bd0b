#include "engine/line_completion.h"

#include <algorithm>
#include <cstdlib>

#include "model/attacks.h"

namespace {

struct Step {
  int16_t Files;
  int16_t Ranks;
};

constexpr Step Around[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
constexpr Step Jumps[] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};

// Positions these rules may look at for one line: a mate is looked for within them, so that a
// line is told soon whatever the position.
constexpr int32_t LookBudget = 150000;
constexpr int32_t MatedValue = 100000;

bool IsOwn(PieceCode code, bool white) {
  return white ? code > 0 && code < OffBoard : code < 0;
}

bool IsOpen(PieceCode code, bool white) {
  return code == Empty || IsOwn(code, !white);
}

// Calls `visit` with every legal move of `white` until it answers true; true then.
template <class Visit>
bool AnyLineMove(const BoardArray& board, bool white, Visit&& visit) {
  BoardArray after = board;
  const auto tried = [&](int16_t file, int16_t rank, int16_t toFile, int16_t toRank) {
    const Move move{file, rank, toFile, toRank};
    const PieceCode taken = after[toFile][toRank];
    PlayLineMove(after, move);
    const bool safe = !KingInCheck(after, white);
    after[file][rank] = board[file][rank];
    after[toFile][toRank] = taken;
    return safe && visit(move);
  };
  const int16_t forward = white ? 1 : -1;
  for (int16_t file = 1; file <= 8; ++file) {
    for (int16_t rank = 1; rank <= 8; ++rank) {
      const PieceCode code = board[file][rank];
      if (!IsOwn(code, white)) continue;
      const PieceCode piece = static_cast<PieceCode>(code < 0 ? -code : code);
      if (piece == Pawn) {
        const int16_t ahead = static_cast<int16_t>(rank + forward);
        if (board[file][ahead] == Empty) {
          if (tried(file, rank, file, ahead)) return true;
          const int16_t twoAhead = static_cast<int16_t>(ahead + forward);
          if (rank == (white ? 2 : 7) && board[file][twoAhead] == Empty &&
              tried(file, rank, file, twoAhead))
            return true;
        }
        for (const int16_t side : {int16_t{-1}, int16_t{1}}) {
          const int16_t toFile = static_cast<int16_t>(file + side);
          if (IsOwn(board[toFile][ahead], !white) && tried(file, rank, toFile, ahead)) return true;
        }
        continue;
      }
      if (piece == King || piece == Knight) {
        for (const Step& step : piece == King ? Around : Jumps) {
          const int16_t toFile = static_cast<int16_t>(file + step.Files);
          const int16_t toRank = static_cast<int16_t>(rank + step.Ranks);
          if (IsOpen(board[toFile][toRank], white) && tried(file, rank, toFile, toRank))
            return true;
        }
        continue;
      }
      for (int16_t ray = 0; ray < 8; ++ray) {
        const bool straight = ray % 2 == 0;
        if ((piece == Rook && !straight) || (piece == Bishop && straight)) continue;
        int16_t toFile = file;
        int16_t toRank = rank;
        for (;;) {
          toFile = static_cast<int16_t>(toFile + Around[ray].Files);
          toRank = static_cast<int16_t>(toRank + Around[ray].Ranks);
          const PieceCode target = board[toFile][toRank];
          if (!IsOpen(target, white)) break;
          if (tried(file, rank, toFile, toRank)) return true;
          if (target != Empty) break;
        }
      }
    }
  }
  return false;
}

BoardArray After(const BoardArray& board, const Move& move) {
  BoardArray after = board;
  PlayLineMove(after, move);
  return after;
}

// The moves that give check first: a mate is found among them soonest. Sorted by hand, since
// the library's stable partition takes memory, which nothing may while a search runs.
void ListChecksFirst(const BoardArray& board, bool white, LineMoveList& list) {
  LineMoveList all;
  ListLineMoves(board, white, all);
  bool checks[MaxRootMoves];
  for (int16_t k = 0; k < all.Count; ++k)
    checks[k] = KingInCheck(After(board, all.Moves[k]), !white);
  list.Count = 0;
  for (const bool giving : {true, false})
    for (int16_t k = 0; k < all.Count; ++k)
      if (checks[k] == giving) list.Moves[list.Count++] = all.Moves[k];
}

struct Look {
  int32_t Left = LookBudget;

  bool Spend() { return --Left >= 0; }
};

bool MatesWithin(const BoardArray& board, bool mater, int16_t plies, Look& look);

// The side to move, not `mater`, is mated within `plies`: now, or after every reply.
bool IsMatedWithin(const BoardArray& board, bool mater, int16_t plies, Look& look) {
  if (!look.Spend()) return false;
  if (!HasLineMove(board, !mater)) return KingInCheck(board, !mater);
  if (plies < 2) return false;
  LineMoveList replies;
  ListLineMoves(board, !mater, replies);
  for (int16_t k = 0; k < replies.Count; ++k)
    if (!MatesWithin(After(board, replies.Moves[k]), mater, static_cast<int16_t>(plies - 1), look))
      return false;
  return true;
}

// `mater`, to move, mates within `plies`.
bool MatesWithin(const BoardArray& board, bool mater, int16_t plies, Look& look) {
  if (plies < 1) return false;
  LineMoveList moves;
  ListChecksFirst(board, mater, moves);
  for (int16_t k = 0; k < moves.Count; ++k)
    if (IsMatedWithin(After(board, moves.Moves[k]), mater, static_cast<int16_t>(plies - 1), look))
      return true;
  return false;
}

int32_t Material(const BoardArray& board, bool white) {
  constexpr int32_t Value[] = {0, 0, 900, 500, 300, 300, 100};
  int32_t sum = 0;
  for (int16_t file = 1; file <= 8; ++file) {
    for (int16_t rank = 1; rank <= 8; ++rank) {
      const PieceCode code = board[file][rank];
      if (code != Empty) sum += IsOwn(code, white) ? Value[std::abs(code)] : -Value[std::abs(code)];
    }
  }
  return sum;
}

// The material after `plies` of best play for the side to move, from its view; a mate is
// worth more than any material, and the sooner the more.
int32_t MaterialLook(const BoardArray& board, bool white, int16_t plies, Look& look) {
  look.Spend();
  if (!HasLineMove(board, white)) return KingInCheck(board, white) ? -MatedValue - plies : 0;
  if (plies == 0 || look.Left < 0) return Material(board, white);
  LineMoveList moves;
  ListLineMoves(board, white, moves);
  int32_t best = -2 * MatedValue;
  for (int16_t k = 0; k < moves.Count; ++k)
    best = std::max(best, -MaterialLook(After(board, moves.Moves[k]), !white,
                                        static_cast<int16_t>(plies - 1), look));
  return best;
}

Move MaterialChoice(const BoardArray& board, bool white, const LineMoveList& moves, Look& look) {
  Move best = moves.Moves[0];
  int32_t bestValue = -2 * MatedValue;
  for (int16_t k = 0; k < moves.Count; ++k) {
    const int32_t value = -MaterialLook(After(board, moves.Moves[k]), !white, 1, look);
    if (value > bestValue) {
      bestValue = value;
      best = moves.Moves[k];
    }
  }
  return best;
}

// Towards the mate due in `plies`: the mating side plays a move that mates within the rest,
// the other side a reply that puts it off for as long as the score says.
bool MateChoice(const BoardArray& board, bool white, bool mater, int16_t plies,
                const LineMoveList& moves, Look& look, Move& choice) {
  const int16_t rest = static_cast<int16_t>(plies - 1);
  for (int16_t k = 0; k < moves.Count; ++k) {
    const BoardArray after = After(board, moves.Moves[k]);
    const bool fits = white == mater
                          ? IsMatedWithin(after, mater, rest, look)
                          : !MatesWithin(after, mater, static_cast<int16_t>(rest - 2), look) &&
                                MatesWithin(after, mater, rest, look);
    if (fits) {
      choice = moves.Moves[k];
      return true;
    }
  }
  return false;
}

}  // namespace

void ListLineMoves(const BoardArray& board, bool white, LineMoveList& list) {
  list.Count = 0;
  AnyLineMove(board, white, [&](const Move& move) {
    list.Moves[list.Count++] = move;
    return false;
  });
}

bool IsLineMove(const BoardArray& board, bool white, const Move& move) {
  if (!IsPlayingSquare(move.FromFile, move.FromRank) || !IsPlayingSquare(move.ToFile, move.ToRank))
    return false;
  return AnyLineMove(board, white, [&](const Move& legal) { return legal == move; });
}

bool HasLineMove(const BoardArray& board, bool white) {
  return AnyLineMove(board, white, [](const Move&) { return true; });
}

void PlayLineMove(BoardArray& board, const Move& move) {
  board[move.ToFile][move.ToRank] = PlacedPiece(board[move.FromFile][move.FromRank], move.ToRank);
  board[move.FromFile][move.FromRank] = Empty;
}

void CompleteLine(const BoardArray& root, bool white, MoveLine& line, int16_t plies,
                  int16_t mateMoves) {
  const int16_t wanted =
      static_cast<int16_t>(std::min<int32_t>(MaxLinePlies, mateMoves > 0   ? 2 * mateMoves - 1
                                                           : mateMoves < 0 ? -2 * mateMoves
                                                                           : plies));
  const bool mater = mateMoves > 0 ? white : !white;
  BoardArray board = root;
  bool side = white;
  int16_t kept = 0;
  while (kept < line.Count && kept < wanted && IsLineMove(board, side, line.At(kept))) {
    PlayLineMove(board, line.At(kept));
    side = !side;
    ++kept;
  }
  Look look;
  for (; kept < wanted; ++kept) {
    LineMoveList moves;
    if (mateMoves != 0 && side == mater)
      ListChecksFirst(board, side, moves);
    else
      ListLineMoves(board, side, moves);
    if (moves.Count == 0) break;
    Move choice;
    if (mateMoves == 0 ||
        !MateChoice(board, side, mater, static_cast<int16_t>(wanted - kept), moves, look, choice))
      choice = MaterialChoice(board, side, moves, look);
    line.Set(kept, choice);
    PlayLineMove(board, choice);
    side = !side;
  }
  line.Count = kept;
}
