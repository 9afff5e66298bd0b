#include "uci/engine_move.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "book/book.h"
#include "engine/legality.h"
#include "engine/root_search.h"
#include "engine/search.h"
#include "engine/search_thread.h"
#include "model/clocks.h"
#include "uci/legal_moves.h"
#include "uci/output.h"
#include "uci/position.h"
#include "uci/uci_move.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int32_t UnlimitedMilliseconds = 600000000;

SteadyClock::time_point SearchStart;
int32_t MillisecondsPerUnit = 1000;
int32_t BudgetMilliseconds = 0;
int64_t DepthWanted = 0;
bool EngineIsWhite = true;
bool Reporting = true;
int64_t ComputerMilliseconds = 0;

// What the GUI was last told of the running search: when, and the last pv with its plies.
int64_t LastReportMilliseconds = 0;
bool PvShown = false;
Move ShownPv;
int16_t ShownPlies = 0;

int64_t MillisecondsSinceStart() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - SearchStart)
      .count();
}

// " nodes N nps R time T" of the running or last search, told now.
std::string SearchFigures(int64_t milliseconds) {
  const int64_t trials = SearchTrials();
  LastReportMilliseconds = milliseconds;
  return " nodes " + std::to_string(trials) + " nps " +
         std::to_string(trials * 1000 / std::max<int64_t>(milliseconds, 1)) + " time " +
         std::to_string(milliseconds);
}

void ReportPv(int16_t plies, const Move& move, int16_t score, int64_t milliseconds) {
  PvShown = true;
  ShownPv = move;
  ShownPlies = plies;
  Say("info depth " + std::to_string(plies) + " score " + UciScore(score, EngineIsWhite) +
      SearchFigures(milliseconds) + " pv " + UciMoveText(move));
}

// Once a second without other news, the root move the running iteration is on.
void ReportCurrentMove(int64_t milliseconds) {
  if (ListBuilding || CurrentRootIndex < 1 || CurrentRootIndex > RootMoveCount) return;
  Say("info depth " + std::to_string(51 - RootDepth) + " currmove " +
      UciMoveText(RootMoves[CurrentRootIndex]) + " currmovenumber " +
      std::to_string(CurrentRootIndex) + SearchFigures(milliseconds));
}

// The clock refresh of the front end: real time in the unit the time limit is in, and the
// GUI's stop, which ends the search as its time limit would.
void RealTimeRefresh(bool) {
  if (StopRequested.load(std::memory_order_relaxed)) {
    MainThread.ElapsedSeconds = TimeLimit;
    return;
  }
  const int64_t milliseconds = MillisecondsSinceStart();
  MainThread.ElapsedSeconds = static_cast<int32_t>(milliseconds / MillisecondsPerUnit);
  if (Reporting && milliseconds - LastReportMilliseconds >= 1000) ReportCurrentMove(milliseconds);
}

int32_t BudgetLimit() {
  return BudgetMilliseconds;
}

bool ReportIteration(int16_t plies, const Move& choice, int16_t score) {
  if (Reporting) ReportPv(plies, choice, score, MillisecondsSinceStart());
  return DepthWanted > 0 && plies >= DepthWanted;
}

// The time of the levels runs in seconds on the computer's clock; a GUI's time in milliseconds.
void PlanTime(const GoLimits& limits) {
  const int64_t budget = MoveBudget(limits, EngineIsWhite);
  DepthWanted = limits.Depth;
  if (budget == NotGiven && !limits.Infinite && limits.Depth == 0) {
    TimeLimitHook = LevelTimeLimit;
    MillisecondsPerUnit = 1000;
    return;
  }
  TimeLimitHook = BudgetLimit;
  MillisecondsPerUnit = 1;
  BudgetMilliseconds =
      budget == NotGiven || limits.Infinite ? UnlimitedMilliseconds : static_cast<int32_t>(budget);
}

void RunComputerClock(int64_t milliseconds) {
  ComputerMilliseconds += milliseconds;
  ComputerMinutes = static_cast<int16_t>(ComputerMilliseconds / 60000);
  ComputerSeconds = static_cast<int16_t>(ComputerMilliseconds / 1000 % 60);
}

bool BookKnowsLine() {
  // The game line stops growing at 102 characters; past that it no longer names the game.
  return OwnBook && BookActive && CurrentPosition.FromStart &&
         CurrentPosition.MovesPlayed * 4 < 102;
}

Move SearchMove() {
  const int16_t credit = TimeCredit;
  const bool ownTime = TimeLimitHook != LevelTimeLimit;
  Move best;
  SearchStart = SteadyClock::now();
  LastReportMilliseconds = 0;
  PvShown = false;
  ShownPlies = 0;
  const int16_t score = RootSearch(EngineIsWhite, best);
  const int64_t used = MillisecondsSinceStart();
  // The driver may choose from a table of finished and unfinished scores: the GUI is shown
  // what is played.
  if (Reporting && (!PvShown || !(best == ShownPv))) ReportPv(ShownPlies, best, score, used);
  // A budget of the GUI's says nothing of the level's credit.
  if (ownTime) TimeCredit = credit;
  if (!ownTime) RunComputerClock(used);
  LeaveBook();
  return best;
}

}  // namespace

void WaitForStop() {
  while (!StopRequested.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void StartEngineGame() {
  BookActive = true;
  ShuffleBook();
  TimeCredit = 0;
  ComputerMilliseconds = 0;
  ComputerMinutes = ComputerSeconds = 0;
}

EngineChoice ChooseEngineMove(const GoLimits& limits, bool report) {
  UpdateClockHook = RealTimeRefresh;
  IterationHook = ReportIteration;
  EngineIsWhite = WhiteToMove;
  PlayerIsWhite = !WhiteToMove;
  Reporting = report;
  PlanTime(limits);

  EngineChoice choice;
  ListLegalMoves();
  const SpecialMoveList special = ListSpecialMoves();
  choice.HasMove = RootMoveCount > 0 || special.Count > 0;
  if (RootMoveCount > 0 && BookKnowsLine() && BookMove(EngineIsWhite, choice.Best)) {
    if (report) Say("info string book move");
  } else if (RootMoveCount > 0) {
    choice.Best = SearchMove();
  } else if (special.Count > 0) {
    // The search knows no castling or en passant; a position whose only moves they are still
    // has a move to play.
    choice.Best = special.Moves[0];
    if (report) Say("info depth 0 pv " + UciMoveText(choice.Best));
  }
  if (limits.Infinite) WaitForStop();
  if (choice.HasMove) choice.Text = UciMoveText(choice.Best);
  return choice;
}

std::string UciScore(int16_t whiteScore, bool engineIsWhite) {
  const int32_t score = engineIsWhite ? whiteScore : -whiteScore;
  // A king captured on the last ply is worth 30000 less 100 for every further move until mate,
  // so the score in pawns tells the distance: 300 mates now, 299 in two, -299 is mated in one.
  const int32_t pawns = static_cast<int32_t>(std::nearbyint(score / 100.0));
  if (pawns >= 276 && pawns <= 300) return "mate " + std::to_string(301 - pawns);
  if (pawns <= -276 && pawns >= -300) return "mate -" + std::to_string(std::max(300 + pawns, 1));
  return "cp " + std::to_string(score);
}
