#pragma once

#include <cstdint>

#include "engine/line.h"
#include "model/board.h"
#include "model/game_state.h"

// The whole line a front end tells, worked out on a board of its own. The search tries
// pseudo-legal moves and lets a king be taken, so where every reply loses alike the reply its
// line keeps may be an illegal one, after which the line means nothing. These rules play the
// search's own moves for as long as they are legal, then go on with legal moves of their own:
// towards the mate the score names, or by a short look at the material.

// The moves of the search, ordinary moves and a pawn's promotion to a queen (no castling, no
// en passant), that leave the mover's king safe, in the order of the board's squares.
struct LineMoveList {
  Move Moves[MaxRootMoves];
  int16_t Count = 0;
};
void ListLineMoves(const BoardArray& board, bool white, LineMoveList& list);

// Whether `white` has a legal move of the search, and whether `move` is one.
bool HasLineMove(const BoardArray& board, bool white);
bool IsLineMove(const BoardArray& board, bool white, const Move& move);

// `move` played as the search plays it: a pawn on its last rank becomes a queen.
void PlayLineMove(BoardArray& board, const Move& move);

// `line` from the position on `board` with `white` to move becomes legal and whole: the moves
// it holds up to the first that is not legal, then moves of these rules up to `plies` moves
// in all, or, when `mateMoves` is not 0 (the engine's moves to a mate from the root side's view,
// negative when it is mated), up to the mate: 2 * mateMoves - 1 moves, or -2 * mateMoves. A line
// ends sooner only where the side to move has no move, in mate or stalemate, or where no mate
// is found in the moves the rules may try.
void CompleteLine(const BoardArray& board, bool white, MoveLine& line, int16_t plies,
                  int16_t mateMoves);
