#include "uci/engine_move.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "book/book.h"
#include "engine/legality.h"
#include "engine/line.h"
#include "engine/line_completion.h"
#include "engine/root_search.h"
#include "engine/search.h"
#include "engine/search_thread.h"
#include "model/attacks.h"
#include "model/clocks.h"
#include "platform/ticks.h"
#include "uci/output.h"
#include "uci/position.h"
#include "uci/uci_move.h"

namespace {

constexpr int32_t UnlimitedMilliseconds = 600000000;

// When the search started and when the move's clock did (at go, or at ponderhit), in
// TickMilliseconds.
int64_t SearchStart = 0;
std::atomic<int64_t> ClockStart{0};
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
FixedText<5> ShownReply;  // the line's first reply, the ponder move

// The root moves of a go's searchmoves, with their words; none for every move.
Move AllowedMoves[MaxRootMoves];
std::string_view AllowedWords[MaxRootMoves];
int16_t AllowedCount = 0;

int64_t MillisecondsSince(int64_t start) {
  return TickMilliseconds() - start;
}

int64_t MillisecondsSinceStart() {
  return MillisecondsSince(SearchStart);
}

int64_t MillisecondsOnTheClock() {
  return MillisecondsSince(ClockStart.load(std::memory_order_relaxed));
}

void StartClock() {
  ClockStart.store(TickMilliseconds(), std::memory_order_relaxed);
}

// " nodes N nps R time T" of the running or last search, told now.
std::string SearchFigures(int64_t milliseconds) {
  const int64_t trials = SearchTrials();
  LastReportMilliseconds = milliseconds;
  return " nodes " + std::to_string(trials) + " nps " +
         std::to_string(trials * 1000 / std::max<int64_t>(milliseconds, 1)) + " time " +
         std::to_string(milliseconds);
}

int16_t RootIndexOf(const Move& move) {
  for (int16_t k = 1; k <= RootMoveCount; ++k)
    if (RootMoves[k] == move) return k;
  return 0;
}

// The score from the engine's side, higher for the engine's better moves.
int32_t EngineScore(int16_t whiteScore) {
  return EngineIsWhite ? whiteScore : -whiteScore;
}

// The line of a root move as the GUI is told it: the search's line as far as it is legal, then
// made whole up to `plies` moves, or to the mate `score` names. Worked out on a copy of the
// root position: only the game's own moves write the game's board.
std::vector<std::string> LineOf(const Move& move, int16_t plies, int16_t score) {
  const int16_t k = RootIndexOf(move);
  MoveLine line;
  if (k > 0 && RootLines[k].Count > 0 && RootLines[k].At(0) == move) {
    line = RootLines[k];
  } else {
    line.Set(0, move);
    line.Count = 1;
  }
  CompleteLine(Board, EngineIsWhite, line, plies, MateMoves(EngineScore(score)));
  // The root move is the engine's own, whatever the rules of the line make of it.
  if (line.Count == 0 || !(line.At(0) == move)) return {UciMoveText(move)};
  std::vector<std::string> texts;
  BoardArray board = Board;
  for (int16_t ply = 0; ply < line.Count; ++ply) {
    texts.push_back(UciMoveText(board, line.At(ply)));
    PlayLineMove(board, line.At(ply));
  }
  return texts;
}

// The moves the line of the move played expects next: its first reply is the ponder move.
void ShowPv(int16_t plies, const Move& move, const std::vector<std::string>& line) {
  PvShown = true;
  ShownPv = move;
  ShownPlies = plies;
  ShownReply.Assign(line.size() > 1 ? line[1] : std::string());
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// The lines of an iteration, the move the driver chose first, with its score: the move
// played is always the first line's. Then, with MultiPV, the best of the other root moves
// this iteration scored, each with its line; the moves it did not search, given up or decided
// before, are left out.
void ReportLines(int16_t plies, const Move& choice, int16_t score, int64_t milliseconds) {
  int16_t order[MaxRootMoves];
  int16_t count = 0;
  for (int16_t k = 1; k <= RootMoveCount; ++k)
    if (RootLinePlies[k] == plies && !(RootMoves[k] == choice)) order[count++] = k;
  std::stable_sort(order, order + count, [](int16_t a, int16_t b) {
    return EngineScore(RootScores[a]) > EngineScore(RootScores[b]);
  });
  const int16_t shown = std::min<int16_t>(static_cast<int16_t>(count + 1), MultiPv);
  for (int16_t line = 0; line < shown; ++line) {
    const Move move = line == 0 ? choice : RootMoves[order[line - 1]];
    const int16_t lineScore = line == 0 ? score : RootScores[order[line - 1]];
    const std::vector<std::string> words = LineOf(move, plies, lineScore);
    if (line == 0) ShowPv(plies, move, words);
    const std::string number = MultiPv > 1 ? " multipv " + std::to_string(line + 1) : "";
    Say("info depth " + std::to_string(plies) + number + " score " +
        UciScore(lineScore, EngineIsWhite) + SearchFigures(milliseconds) + " pv " + Joined(words));
  }
}

// Once a second without other news, the root move the running iteration is on.
void ReportCurrentMove(int64_t milliseconds) {
  if (ListBuilding || CurrentRootIndex < 1 || CurrentRootIndex > RootMoveCount) return;
  Say("info depth " + std::to_string(51 - RootDepth) + " currmove " +
      UciMoveText(RootMoves[CurrentRootIndex]) + " currmovenumber " +
      std::to_string(CurrentRootIndex) + SearchFigures(milliseconds));
}

// The clock refresh of the front end: real time on the move's clock in the unit the time limit
// is in, held at 0 while pondering; the GUI's stop ends the search as its time limit would.
void RealTimeRefresh(bool) {
  if (StopRequested.load(std::memory_order_relaxed)) {
    MainThread.ElapsedSeconds = TimeLimit;
    return;
  }
  MainThread.ElapsedSeconds =
      Pondering.load(std::memory_order_acquire)
          ? 0
          : static_cast<int32_t>(MillisecondsOnTheClock() / MillisecondsPerUnit);
  const int64_t milliseconds = MillisecondsSinceStart();
  if (Reporting && milliseconds - LastReportMilliseconds >= 1000) ReportCurrentMove(milliseconds);
}

bool IsAllowed(const Move& move) {
  for (int16_t k = 0; k < AllowedCount; ++k)
    if (AllowedMoves[k] == move) return true;
  return false;
}

void SayLeftOut(std::string_view word) {
  if (Reporting)
    Say("info string searchmoves leaves out " + std::string(word) +
        ": not a move the search can play");
}

void SayAllSearched() {
  if (Reporting)
    Say("info string searchmoves names no move the search can play: it searches them all");
}

// Once the driver has listed the root moves, the searchmoves among them stay in the table, in
// their order; the others are named. The one list of the go judges them.
void KeepAllowedRootMoves() {
  int16_t listed = 0;
  for (int16_t k = 0; k < AllowedCount; ++k) {
    if (IsListedMove(AllowedMoves[k]))
      AllowedMoves[listed++] = AllowedMoves[k];
    else
      SayLeftOut(AllowedWords[k]);
  }
  AllowedCount = listed;
  if (AllowedCount == 0) return SayAllSearched();
  int16_t kept = 0;
  for (int16_t k = 1; k <= RootMoveCount; ++k) {
    if (!IsAllowed(RootMoves[k])) continue;
    ++kept;
    RootMoves[kept] = RootMoves[k];
    RootScores[kept] = RootScores[k];
    RootLines[kept] = RootLines[k];
    RootLinePlies[kept] = RootLinePlies[k];
  }
  RootMoveCount = kept;
}

// The searchmoves that read as moves, for the driver's list to judge; the others are named.
void AllowSearchMoves(const std::vector<std::string_view>& words) {
  AllowedCount = 0;
  for (const std::string_view word : words) {
    UciMove move;
    if (!ReadUciMove(word, move)) {
      SayLeftOut(word);
    } else if (!IsAllowed(move.Squares) && AllowedCount < MaxRootMoves) {
      AllowedWords[AllowedCount] = word;
      AllowedMoves[AllowedCount++] = move.Squares;
    }
  }
  if (!words.empty() && AllowedCount == 0) SayAllSearched();
  RootListHook = AllowedCount > 0 ? KeepAllowedRootMoves : KeepEveryRootMove;
}

int32_t BudgetLimit() {
  return BudgetMilliseconds;
}

bool ReportIteration(int16_t plies, const Move& choice, int16_t score) {
  if (Reporting) ReportLines(plies, choice, score, MillisecondsSinceStart());
  return DepthWanted > 0 && plies >= DepthWanted;
}

// The time of the levels runs in seconds on the computer's clock; a GUI's time in milliseconds.
void PlanTime(const GoLimits& limits) {
  const int64_t budget = MoveBudget(limits, EngineIsWhite);
  DepthWanted = DepthLimit(limits);
  TrialLimit = limits.Nodes;
  StartClock();
  if (budget == NotGiven && !limits.Infinite && DepthWanted == 0 && TrialLimit == 0) {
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

// The plies of the iteration the driver chose its move in: the last it started, which a stop
// may have ended partway.
int16_t ChoicePlies() {
  return RootDepth == -5 ? 2 : static_cast<int16_t>(51 - RootDepth);
}

// The move and the reply its line expects.
void SearchMove(EngineChoice& choice) {
  const int16_t credit = TimeCredit;
  const bool ownTime = TimeLimitHook != LevelTimeLimit;
  Move best;
  SearchStart = TickMilliseconds();
  LastReportMilliseconds = 0;
  PvShown = false;
  ShownPlies = 0;
  ShownReply.Clear();
  int16_t score = RootSearch(EngineIsWhite, best);
  // A won result of the listing search is its own move, which need not be one of the
  // searchmoves.
  if (!IsListedMove(best)) {
    best = RootMoves[BestRootIndex];
    score = RootScores[BestRootIndex];
  }
  const int64_t used = MillisecondsOnTheClock();
  // A search ended partway through an iteration chooses from a table of finished and unfinished
  // scores: the GUI is shown what is played, at the depth it was chosen at.
  if (Reporting && (!PvShown || !(best == ShownPv)))
    ReportLines(std::max(ShownPlies, ChoicePlies()), best, score, MillisecondsSinceStart());
  if (!Reporting) ShowPv(ChoicePlies(), best, LineOf(best, ChoicePlies(), score));
  choice.PonderText = ShownReply.view();
  // A trial limit is most likely reached within an iteration: its trials are told too.
  if (Reporting && TrialLimit > 0) Say("info" + SearchFigures(MillisecondsSinceStart()));
  // A budget of the GUI's says nothing of the level's credit.
  if (ownTime) TimeCredit = credit;
  if (!ownTime) RunComputerClock(used);
  LeaveBook();
  choice.Best = best;
}

}  // namespace

void PonderHit() {
  StartClock();
  Pondering.store(false, std::memory_order_release);
}

void AwaitAnswer(const GoLimits& limits) {
  while (!StopRequested.load() && (limits.Infinite || Pondering.load()))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
  // Lines are collected only for a search that tells them.
  CollectLines = report;
  PlanTime(limits);

  EngineChoice choice;
  // The root driver lists the moves it searches; before it, the rules of the line say only
  // whether there is one.
  const bool searchable = HasLineMove(Board, EngineIsWhite);
  const SpecialMoveList special = ListSpecialMoves();
  choice.HasMove = searchable || special.Count > 0;
  AllowSearchMoves(limits.SearchMoves);
  // The book knows no searchmoves.
  const bool bookAsked = searchable && AllowedCount == 0 && BookKnowsLine();
  if (bookAsked && BookMove(EngineIsWhite, choice.Best)) {
    if (report) Say("info string book move");
  } else if (searchable) {
    // Only a game the book has followed saved time with book moves.
    if (!bookAsked) BookActive = false;
    SearchMove(choice);
  } else if (special.Count > 0) {
    // The search knows no castling or en passant; a position whose only moves they are still
    // has a move to play.
    choice.Best = special.Moves[0];
    if (report) Say("info depth 0 pv " + UciMoveText(choice.Best));
  }
  AwaitAnswer(limits);
  if (choice.HasMove) choice.Text = UciMoveText(choice.Best);
  return choice;
}

std::string UciScore(int16_t whiteScore, bool engineIsWhite) {
  const int32_t score = engineIsWhite ? whiteScore : -whiteScore;
  const int16_t moves = MateMoves(score);
  if (moves != 0) return "mate " + std::to_string(moves);
  return "cp " + std::to_string(score);
}
