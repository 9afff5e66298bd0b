#include "model/attacks.h"

namespace {

struct Step {
  int16_t file;
  int16_t rank;
};

constexpr Step kKnightJumps[] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                 {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
constexpr Step kKingSteps[] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                               {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
constexpr Step kStraight[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr Step kDiagonal[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

bool StepAttacked(const BoardArray& board, int16_t file, int16_t rank, const Step (&steps)[8],
                  PieceCode attacker) {
  for (const Step& step : steps)
    if (board[file + step.file][rank + step.rank] == attacker) return true;
  return false;
}

// Walks each ray until its first occupied square; the border stops every ray.
bool RayAttacked(const BoardArray& board, int16_t file, int16_t rank, const Step (&rays)[4],
                 PieceCode slider, PieceCode queen) {
  for (const Step& ray : rays) {
    int16_t f = file + ray.file;
    int16_t r = rank + ray.rank;
    while (board[f][r] == Empty) {
      f += ray.file;
      r += ray.rank;
    }
    if (board[f][r] == slider || board[f][r] == queen) return true;
  }
  return false;
}

}  // namespace

bool SquareAttacked(const BoardArray& board, int16_t file, int16_t rank, bool byWhite) {
  const PieceCode sign = byWhite ? 1 : -1;
  // A White pawn takes towards rank 8, so it attacks from the rank below.
  const int16_t pawnRank = static_cast<int16_t>(rank - sign);
  if (board[file - 1][pawnRank] == sign * Pawn || board[file + 1][pawnRank] == sign * Pawn)
    return true;
  return StepAttacked(board, file, rank, kKnightJumps, static_cast<PieceCode>(sign * Knight)) ||
         StepAttacked(board, file, rank, kKingSteps, sign) ||
         RayAttacked(board, file, rank, kStraight, static_cast<PieceCode>(sign * Rook),
                     static_cast<PieceCode>(sign * Queen)) ||
         RayAttacked(board, file, rank, kDiagonal, static_cast<PieceCode>(sign * Bishop),
                     static_cast<PieceCode>(sign * Queen));
}

bool KingInCheck(const BoardArray& board, bool white) {
  const PieceCode king = white ? King : -King;
  for (int16_t file = 1; file <= 8; ++file)
    for (int16_t rank = 1; rank <= 8; ++rank)
      if (board[file][rank] == king && SquareAttacked(board, file, rank, !white)) return true;
  return false;
}

bool SquareAttacked(int16_t file, int16_t rank, bool byWhite) {
  return SquareAttacked(Board, file, rank, byWhite);
}

bool KingInCheck(bool white) {
  return KingInCheck(Board, white);
}
