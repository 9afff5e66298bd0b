#pragma once

#include <cstdint>

#include "model/move.h"

// The moves the game and the front end accept from the side to move (WhiteToMove). The search
// lists every ordinary legal move in RootMoves; castling and en passant, which it never
// generates, are judged here by the game's records and the rules of chess.

// Has the search list the legal moves of the side to move in RootMoves; LegalityScore beyond
// 24000 then means it has none (castling and en passant aside). The list search is never timed,
// so the time limit plays no part in it.
void RunLegalityTest(int32_t timeLimit);
inline int16_t LegalityScore = 0;

// After the legality test: the side to move has no move at all, special moves included.
bool HasNoLegalMove();

// With no legal move: mate when the side that has just moved could take the king, else
// stalemate. Leaves its search's result in LegalityScore.
bool IsMate();

// The move is one of RootMoves[1..RootMoveCount].
bool IsListedMove(const Move& move);

// The king's two-square move from its home square with neither king nor that rook moved, the
// rook on its corner, the squares between empty, and the king neither in check nor passing
// through or landing on an attacked square.
bool IsLegalCastling(const Move& move);

// A pawn on its fifth rank taking the pawn that has just made its double step beside it, when
// the capture does not leave the mover's king attacked.
bool IsLegalEnPassant(const Move& move);

// Any of the three; false for a move with a square off the board.
bool IsLegalMove(const Move& move);

// The legal castlings and en-passant captures of the side to move, at most two of each.
constexpr int MaxSpecialMoves = 4;
struct SpecialMoveList {
  Move Moves[MaxSpecialMoves];
  int16_t Count = 0;
};
SpecialMoveList ListSpecialMoves();
