#pragma once

#include <cstdint>
#include <string_view>

#include "engine/root_search.h"
#include "platform/fixed_text.h"

// Makes one move for the side to move: from the book while it is active, otherwise from the
// root search. Shows it on the board, writes the move line and, while the score display is
// on, the score line; then the other side is to move.
void ComputerTurn();

// The score line: " Book" until the first search of a game, then the last search's score or
// mate text, followed by LegalMovesText. The search's progress line takes the same place.
constexpr int16_t ScoreLineX = 240;
constexpr int16_t ScoreLineY = 464;
inline FixedText<104> ScoreText(" Book");
inline FixedText<255> LegalMovesText(" ");
inline int16_t LastSearchScore = 0;  // the last search's score, from White's side
inline GameText ThinkingText;        // the progress line as drawn last

// The game's drawing of the search's progress line (ProgressHook), in the score line's place.
void DrawProgressLine(ProgressStep step, std::string_view text);

// Erases the score line as it was drawn last (nothing visible while the display is off).
void EraseScoreLine();

// The score text of a search score (from White's side) for the computer's colour: pawns with
// two decimals in a six-character field, or the mate text, empty for a score in between.
FixedText<104> FormatScoreText(int16_t score, bool computerIsWhite);
