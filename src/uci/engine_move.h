#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "model/move.h"
#include "uci/go_limits.h"

// Set by the reader thread to end the running search at once; cleared when it has ended.
inline std::atomic<bool> StopRequested{false};

// Set as a `go ponder` starts, while it searches on the GUI's guess of the reply with the
// move's clock held at 0; PonderHit ends it.
inline std::atomic<bool> Pondering{false};

// The GUI's guess was played: the move's clock starts now, and the search goes on under the
// go's own limits.
void PonderHit();

// The engine's settings, as the GUI's options set them.
inline bool OwnBook = true;
inline bool PonderOption = false;  // the GUI may ponder: bestmove names the expected reply
inline int16_t MultiPv = 1;        // the best moves told after each iteration, each with its line
constexpr int16_t MostMultiPv = 20;

// Returns once the go may answer: an infinite search only once stopped, a ponder search once
// stopped or hit; any other at once.
void AwaitAnswer(const GoLimits& limits);

// A game begins: the book is open again, the time credit and the computer's clock are 0.
void StartEngineGame();

struct EngineChoice {
  bool HasMove = false;  // false when the side to move has no legal move
  Move Best;
  std::string Text;        // the move in UCI notation
  std::string PonderText;  // the reply the line expects, empty when it has none
};

// Chooses the move of the side to move as the computer turn does: from the book while the game
// follows it, otherwise by the root search, within the limits' time or the level's, trials and
// depth, among the root moves they name. Tells the GUI of every iteration that ran to its end;
// `report` false keeps it quiet.
EngineChoice ChooseEngineMove(const GoLimits& limits, bool report = true);

// The GUI's score text, from the engine's side: "cp 35", or "mate 3" / "mate -2" where the
// root driver's mate scale says so.
std::string UciScore(int16_t whiteScore, bool engineIsWhite);
