#pragma once

#include <cstdint>
#include <string_view>

#include "engine/search.h"
#include "model/clocks.h"
#include "model/game_state.h"

// Chooses the computer's move for `side` (true = White) within the level's time: lists the
// legal moves, then deepens one ply per iteration. Returns the move's score from White's side.
// Precondition: the side has a legal move.
int16_t RootSearch(bool side, Move& best);

inline int16_t MaterialBalance = 0;
inline int16_t BestRootIndex = 0;
inline int16_t BestRootScore = 0;
inline int16_t LiveRootMoves = 0;
inline int16_t DroppedRootMoves = 0;

// MainThread's NodeCounter as the search began: with the clock refreshes since, it counts the
// search's trials.
inline int16_t StartingNodeCounter = 0;

// Trials of the running or last search, those of every thread that searched included.
int64_t SearchTrials();

// The moves to a mate a score tells by the search's mate scale, from the view of the side it is
// counted for: N when that side mates in N moves, -N when it is mated in N, 0 for none. A king
// captured on the last ply is worth 30000 less 100 for every further move until mate, so the
// score / 100, to the nearest integer with halves to even, is 300 for a move that mates, 299
// for a mate in 2, down to 276 for 25, the deepest the search sees; -299 is mated in 1, down to
// -276 in 24.
int16_t MateMoves(int32_t score);

// The game and the search as a new run of the program has them: the new-game reset, the
// starting settings, the clocks at zero, the search's counters and shared records cleared (the
// root lines, the trial limit and its claims, the helpers' stop, seconds and trials, the state
// of a shared search), the kings' squares those of the initial position, and every hook back to
// its default. Two things stay as they were: the helper threads, started once for the process,
// with their count; and the contents of the shared search's task tables, which every shared
// search writes before it reads them.
void ResetSearchState();

// Steps of the driver, each on the globals above.

// The time limit of the level from the computer's clock and TimeCredit, in seconds.
int32_t LevelTimeLimit();

// The material balance div 50, limited to -30..30.
int16_t LimitedTradeBonus(int16_t balance);

// The root moves scored above -24000 for White, below 24000 for Black.
int16_t CountLiveRootMoves(bool side);

// Whether iteration d (searching d + 1 plies) drops weak moves: the tree has grown wide, and
// more than three moves are live.
bool PrunesIteration(int16_t d);

// Marks the (LiveRootMoves * 5) div 7 worst live root moves as lost, on equal scores the
// earlier move first, and counts them in DroppedRootMoves.
void DropWeakRootMoves(bool side);

// Reports the progress line for RootMoves[b]: the move, the dots, the mood of its score for
// the side and, with the percentage, the share of the root moves searched.
void ShowProgressLine(bool side, int16_t b, int16_t dots, bool withPercentage);

// Where a search takes its time limit from, in the unit a thread's ElapsedSeconds counts. The game
// uses the level's seconds; a front end with a budget of its own plugs in its own source together
// with a clock refresh (engine/search_thread.h) that counts in the same unit.
using TimeLimitSource = int32_t (*)();
inline TimeLimitSource TimeLimitHook = LevelTimeLimit;

// The search of the root node: SearchNode (engine/search.h) on the calling thread, until a
// program that searches on threads sets their count, which plugs in the shared search. Kept by
// ResetSearchState, as the thread count is.
using RootNodeSearch = int16_t (*)(bool White, int16_t Depth, Move& Best);
inline RootNodeSearch RootNodeHook = SearchNode;

// Told after every iteration that ran to its end (two plies for the list, then three, four...):
// the move the driver would play now and its score from White's side. Answering true ends the
// deepening there, as a stop rule would. The game listens to none of it.
using IterationReport = bool (*)(int16_t plies, const Move& choice, int16_t score);
bool NoIterationReport(int16_t plies, const Move& choice, int16_t score);
inline IterationReport IterationHook = NoIterationReport;

// Told once the root moves are listed, before the first choice among them: a front end that
// searches only some of them takes the others out of RootMoves here, leaving at least one. The
// game keeps them all.
using RootListFilter = void (*)();
void KeepEveryRootMove();
inline RootListFilter RootListHook = KeepEveryRootMove;

// The engine draws nothing: it composes the progress line and tells it here. Start comes as
// the moves are listed, before any line; Show with each new line; End after a search while
// the score display is on, when the line has had its time. The game draws; a front end may
// listen to none of it.
enum class ProgressStep { Start, Show, End };
using ProgressReport = void (*)(ProgressStep step, std::string_view text);
void NoProgressReport(ProgressStep step, std::string_view text);
inline ProgressReport ProgressHook = NoProgressReport;
