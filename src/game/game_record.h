#pragma once

#include <cstdint>

#include "model/game_move.h"
#include "platform/fixed_text.h"

// The game in progress as a PGN record, kept in the active record store (platform/record_store.h):
// a whole copy after every move, and the finished game added to the kept record when it ends.
// The record starts with a game's first move; a game without moves leaves none.

enum class GameResult { WhiteWins, BlackWins, Draw, Unfinished };

// Makes the move of the game (MakeGameMove) and writes it into the record in standard algebraic
// notation, first the comments on a level or on who plays which side changed since the last move.
GameMoveEffects MakeRecordedMove(const Move& move, PieceCode promotionKind = Queen);

// After the after-move test of a game that goes on: the copy of the game in progress is kept
// when a move has been made since the last one.
void SaveRecordedGame();

// The game ends with `result` (a mate, a stalemate, the program's end): the finished record is
// added to the kept record. Nothing when no move has been made since the record last ended.
void EndRecordedGame(GameResult result);

// A loss on time ends the record with the other side's win, the first time in a game only: play
// that goes on afterwards is kept as a record of its own, from the position reached.
void RecordLossOnTime(bool player);

// A new game or the editor: the game in progress ends unfinished.
void StartRecordedGame();

// The record as kept: the tags, the moves and the result (for the game in progress "*").
constexpr int RecordCapacity = 32000;
constexpr int MovetextCapacity = 30000;  // the moves and comments; the tags take the rest
struct GameRecord {
  bool Open = false;     // a move has been made since the last end
  bool Unsaved = false;  // a move has been made since the last copy was kept
  bool Full = false;     // the movetext holds no more moves; the record ends unfinished
  bool TimeLossKept = false;
  int16_t FirstMoveNumber = 1;
  int16_t StartLevel = 1;
  int16_t NotedLevel = 1;
  int8_t NotedSides = 0;  // the SidesNow() of the last move written
  int16_t LineLength = 0;
  bool NumberBlackMove = true;  // the next Black move needs its "N..." (first, after a comment)
  FixedText<10> Date;
  FixedText<16> White;
  FixedText<16> Black;
  FixedText<100> Fen;  // empty for a game from the initial position
  FixedText<MovetextCapacity> Movetext;
  FixedText<RecordCapacity> Text;
};
inline GameRecord Record;
