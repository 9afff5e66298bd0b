#pragma once

#include <cstdint>

#include "model/board.h"
#include "model/move.h"
#include "platform/fixed_text.h"

static_assert(sizeof(bool) == 1, "Booleans are one byte");

using GameText = FixedText<104>;

// The one game in progress.
inline bool WhiteToMove = true;
inline bool PlayerIsWhite = true;
inline int16_t MoveNumber = 0;  // full moves; a White move adds one
inline bool SetupGame = false;  // the game started from an edited position
inline bool WhiteKingMoved = false;
inline bool BlackKingMoved = false;
inline bool RookA1Moved = false;
inline bool RookH1Moved = false;
inline bool RookA8Moved = false;
inline bool RookH8Moved = false;
inline int16_t WhiteDoubleStepFile = 0;  // file of the last two-square advance, 0 for none
inline int16_t BlackDoubleStepFile = 0;
inline int16_t RecentToFile[5] = {};  // [1..4]: to-squares of the computer's recent moves
inline int16_t RecentToRank[5] = {};
inline GameText GameLine;  // the game's moves as move texts; stops growing at 102 characters

// Recorded by the root driver at the start of a computer search.
inline int16_t WhiteKingFile = 0;
inline int16_t WhiteKingRank = 0;
inline int16_t BlackKingFile = 0;
inline int16_t BlackKingRank = 0;

// Settings and display state of the game flow.
inline bool WhiteAtBottom = true;
inline int16_t Level = 1;
inline bool BeepOn = true;
inline bool ShowScore = false;
inline bool WatcherMode = false;
inline bool QuitRequested = false;
inline uint8_t LastKey = 0;
inline GameText StatusLine;

// State the search shares with its callers.
constexpr int16_t MaxRootMoves = 300;
inline Move RootMoves[MaxRootMoves + 1] = {};  // [1..RootMoveCount]
inline int16_t RootScores[MaxRootMoves + 1] = {};
inline int16_t RootMoveCount = 0;
inline int16_t RootDepth = -5;  // -5 while no node is the root (list building, legality test)
inline bool ListBuilding = false;
inline int32_t TimeLimit = 0;  // in the unit of the searching thread's ElapsedSeconds

// The new-game reset of the game state: the initial position, White to move, move 0, no
// edited position, an empty game line, no castling piece moved, no double step, no recent move.
void ResetGameState();

// The settings as the program starts: White at the bottom and the user's, level 1, beeps on,
// no score display, no watcher mode, no quit asked for.
void ResetSettings();
