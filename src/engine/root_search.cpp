#include "engine/root_search.h"

#include "engine/legality.h"
#include "engine/line.h"
#include "engine/search.h"
#include "engine/search_thread.h"
#include "engine/split.h"
#include "model/clocks.h"
#include "model/levels.h"
#include "platform/random.h"

namespace {

constexpr int16_t DecidedScore = 24000;
constexpr int16_t DroppedMark = 26000;

bool IsWonFor(bool side, int16_t score) {
  return side ? score > DecidedScore : score < -DecidedScore;
}

bool IsLostFor(bool side, int16_t score) {
  return side ? score < -DecidedScore : score > DecidedScore;
}

// Exactly -24000 for White (24000 for Black) is neither live nor lost: the node still searches
// such a move, but it is not counted, nor dropped by the pruning.
bool IsLiveFor(bool side, int16_t score) {
  return side ? score > -DecidedScore : score < DecidedScore;
}

bool IsBetterFor(bool side, int16_t score, int16_t than) {
  return side ? score > than : score < than;
}

int16_t MaterialOf(PieceCode piece) {
  constexpr int16_t Value[] = {0, 0, 900, 500, 300, 300, 100};
  return piece > 0 ? Value[piece] : static_cast<int16_t>(-Value[-piece]);
}

void RecordMaterialAndKings() {
  MaterialBalance = 0;
  for (int16_t file = 1; file <= 8; ++file) {
    for (int16_t rank = 1; rank <= 8; ++rank) {
      const PieceCode piece = Board[file][rank];
      MaterialBalance = static_cast<int16_t>(MaterialBalance + MaterialOf(piece));
      if (piece == King) WhiteKingFile = file, WhiteKingRank = rank;
      if (piece == -King) BlackKingFile = file, BlackKingRank = rank;
    }
  }
}

// The per-game levels spread what is left of the game's time over the moves still to come,
// with fixed amounts for the first minutes and once the nominal time is used up.
int32_t PerGameLimit(int16_t gameMinutes, int16_t divisor, int16_t m, int16_t s) {
  return (60 * gameMinutes - 60 * m - s) / divisor + 1;
}

int16_t FirstChoice(bool side) {
  int16_t b = 1;
  for (int16_t k = 2; k <= RootMoveCount; ++k)
    if (IsBetterFor(side, RootScores[k], RootScores[b])) b = k;
  return b;
}

// The noise stays in the table, so later iterations compare against it too.
int16_t NoisyChoice(bool side) {
  int16_t b = 1;
  for (int16_t k = 2; k <= RootMoveCount; ++k) {
    RootScores[k] = static_cast<int16_t>(RootScores[k] + Random(11) - 5);
    if (IsBetterFor(side, RootScores[k], RootScores[b])) b = k;
  }
  return b;
}

void ChooseRootMove(int16_t b) {
  BestRootIndex = b;
  BestRootScore = RootScores[b];
}

bool ProgressVisible() {
  return ShowScore && MainThread.ElapsedSeconds + 1 < TimeLimit;
}

// Rounded half away from zero; the share is never negative.
int32_t SearchedPercentage() {
  const int32_t searched = LiveRootMoves - DroppedRootMoves;
  return (200 * searched + RootMoveCount) / (2 * RootMoveCount);
}

// The worst live move; on equal scores the earlier one.
int16_t WorstLiveRootMove(bool side) {
  int16_t worst = 0;
  int16_t worstScore = side ? 32000 : -32000;
  for (int16_t k = 1; k <= RootMoveCount; ++k) {
    if (!IsLiveFor(side, RootScores[k])) continue;
    if (IsBetterFor(side, worstScore, RootScores[k])) {
      worst = k;
      worstScore = RootScores[k];
    }
  }
  return worst;
}

int16_t SearchFromRoot(bool side, int16_t depth, Move& searchBest) {
  FoundRootIndex = 0;
  RootDepth = depth;
  MainThread.RunningScore = MaterialBalance;
  return RootNodeHook(side, depth, searchBest);
}

bool StopsDeepening() {
  return TimeLimit * 3 / 5 <= MainThread.ElapsedSeconds && Level != 6;
}

// An aborted iteration is no result to tell of.
bool Report(int16_t plies, const Move& choice, int16_t score) {
  return !MainThread.AbortSearch && IterationHook(plies, choice, score);
}

bool ReportChoice(int16_t plies) {
  return Report(plies, RootMoves[BestRootIndex], RootScores[BestRootIndex]);
}

// Iterations from four plies on; false when one of them found a won result.
bool Deepen(bool side, int16_t& r, Move& searchBest) {
  for (int16_t d = 3;; ++d) {
    const int16_t plies = static_cast<int16_t>(d + 1);
    LiveRootMoves = CountLiveRootMoves(side);
    DroppedRootMoves = 0;
    if (PrunesIteration(d)) DropWeakRootMoves(side);
    if (d % 2 == 1) MateDistance = static_cast<int16_t>(MateDistance + 100);
    r = SearchFromRoot(side, static_cast<int16_t>(50 - d), searchBest);
    if (IsWonFor(side, r)) {
      Report(plies, searchBest, r);
      return false;
    }
    const int16_t b = NoisyChoice(side);
    if (ProgressVisible()) ShowProgressLine(side, b, static_cast<int16_t>(d - 1), true);
    // All lost: the previous iteration's choice stands. At level 7 a confirmed choice is enough.
    if (IsLostFor(side, RootScores[b]) || (Level == 7 && b == BestRootIndex)) {
      ReportChoice(plies);
      return true;
    }
    ChooseRootMove(b);
    const bool enough = ReportChoice(plies);
    if (StopsDeepening() || LiveRootMoves == 1 || MainThread.AbortSearch || d == 50 || enough)
      return true;
  }
}

// The list, the first choice and the deeper iterations; false when a search found a won
// result, whose own move is then played.
bool SearchRootMoves(bool side, int16_t& r, Move& searchBest) {
  r = SearchNode(side, 49, searchBest);
  ListBuilding = false;
  RootListHook();

  const int16_t first = FirstChoice(side);
  ProgressHook(ProgressStep::Start, {});
  if (ShowScore && RootMoveCount > 1 && MainThread.ElapsedSeconds + 1 < TimeLimit)
    ShowProgressLine(side, first, 0, false);
  ChooseRootMove(first);
  const bool listEnough = ReportChoice(2);
  if ((TimeLimit == 1 && ComputerSeconds > 53) || RootMoveCount <= 1 || listEnough) return true;

  LiveRootMoves = RootMoveCount;
  DroppedRootMoves = 0;
  r = SearchFromRoot(side, 48, searchBest);
  if (IsWonFor(side, r)) {
    Report(3, searchBest, r);
    return false;
  }
  const int16_t noisy = NoisyChoice(side);
  ChooseRootMove(noisy);
  if (ProgressVisible()) ShowProgressLine(side, noisy, 1, false);
  const bool stageEnough = ReportChoice(3);

  if ((TimeLimit * 3 / 5 > MainThread.ElapsedSeconds || Level == 6) && !MainThread.AbortSearch &&
      !stageEnough)
    return Deepen(side, r, searchBest);
  return true;
}

}  // namespace

void ResetSearchState() {
  ResetGameState();
  ResetSettings();
  PlayerMinutes = PlayerSeconds = ComputerMinutes = ComputerSeconds = 0;
  TimeCredit = 0;
  MainThread.Reset();
  RootMoveCount = 0;
  RootDepth = -5;
  ListBuilding = false;
  TimeLimit = 0;
  StartingNodeCounter = 0;
  MateDistance = 0;
  TradeBonus = 0;
  CurrentRootIndex = FoundRootIndex = 0;
  ReplyCount = 0;
  LegalityScore = 0;
  MaterialBalance = 0;
  BestRootIndex = BestRootScore = 0;
  LiveRootMoves = DroppedRootMoves = 0;
  WhiteKingFile = BlackKingFile = 5;
  WhiteKingRank = 1;
  BlackKingRank = 8;
  UpdateClockHook = NoClockRefresh;
  TimeLimitHook = LevelTimeLimit;
  IterationHook = NoIterationReport;
  RootListHook = KeepEveryRootMove;
  ProgressHook = NoProgressReport;
  CollectLines = false;
  for (int16_t k = 0; k <= MaxRootMoves; ++k) {
    RootLines[k].Clear();
    RootLinePlies[k] = 0;
  }
  TrialLimit = 0;
  LimitedTrials.store(0, std::memory_order_relaxed);
  ReplayTrials = 0;
  SharedStop.store(false, std::memory_order_relaxed);
  SharedSeconds.store(0, std::memory_order_relaxed);
  ClearHelperTrials();
  engine::ResetSplitState();
}

int16_t MateMoves(int32_t score) {
  const int32_t magnitude = score < 0 ? -score : score;
  int32_t hundreds = magnitude / 100;
  const int32_t remainder = magnitude % 100;
  if (remainder > 50 || (remainder == 50 && hundreds % 2 == 1)) ++hundreds;
  if (hundreds < 276 || hundreds > 300) return 0;
  if (score > 0) return static_cast<int16_t>(301 - hundreds);
  return hundreds == 300 ? 0 : static_cast<int16_t>(hundreds - 300);
}

int32_t LevelTimeLimit() {
  const int16_t m = ComputerMinutes;
  const int16_t s = ComputerSeconds;
  switch (Level) {
    case 6:
      return 1800000;
    case 7: {
      const int32_t limit = m == 0 ? 8 : m == 1 ? 11 : PerGameLimit(MinutesPerGame[7], 27, m, s);
      return GameTimeUsedUp(7, m) ? 8 : limit;
    }
    case 8: {
      const int32_t limit = m == 0 ? 14 : m < 5 ? 18 : PerGameLimit(MinutesPerGame[8], 27, m, s);
      return GameTimeUsedUp(8, m) ? 15 : limit;
    }
    case 9: {
      const int32_t limit = m == 0   ? 23
                            : m == 1 ? 28
                            : m == 2 ? 26
                                     : PerGameLimit(MinutesPerGame[9], 28, m, s);
      return GameTimeUsedUp(9, m) ? 25 : limit;
    }
    default:
      // Formed in 16 bits: a credit near the top of the range wraps.
      return static_cast<int16_t>(TimeCredit + SecondsPerMove[Level]);
  }
}

int16_t LimitedTradeBonus(int16_t balance) {
  const int16_t bonus = static_cast<int16_t>(balance / 50);
  return bonus > 30 ? 30 : bonus < -30 ? -30 : bonus;
}

int16_t CountLiveRootMoves(bool side) {
  int16_t live = 0;
  for (int16_t k = 1; k <= RootMoveCount; ++k)
    if (IsLiveFor(side, RootScores[k])) ++live;
  return live;
}

bool PrunesIteration(int16_t d) {
  const bool wide = d > 3 && ReplyCount > 125 && RootMoveCount > 11 && Level != 6;
  const bool wideUnlimited = d > 4 && ReplyCount > 185 && RootMoveCount > 13 && Level == 6;
  return (wide || wideUnlimited) && LiveRootMoves > 3;
}

// A dropped move is marked as lost, which keeps the table and its indices as they are.
void DropWeakRootMoves(bool side) {
  DroppedRootMoves = static_cast<int16_t>(LiveRootMoves * 5 / 7);
  for (int16_t n = 0; n < DroppedRootMoves; ++n) {
    const int16_t worst = WorstLiveRootMove(side);
    if (worst > 0) RootScores[worst] = side ? -DroppedMark : DroppedMark;
  }
}

void ShowProgressLine(bool side, int16_t b, int16_t dots, bool withPercentage) {
  GameText text(MoveToText(RootMoves[b]).view());
  for (int dot = 0; dot < dots; ++dot) text.Append('.');
  text.Append((RootScores[b] > 0) == side ? " :-)" : " :-(");
  if (withPercentage) {
    text.Append(" (");
    text.AppendNumber(SearchedPercentage());
    text.Append("%)");
  }
  ProgressHook(ProgressStep::Show, text.view());
}

int64_t SearchTrials() {
  return MainThread.Trials() - StartingNodeCounter + HelperTrials();
}

void NoProgressReport(ProgressStep, std::string_view) {}

void KeepEveryRootMove() {}

bool NoIterationReport(int16_t, const Move&, int16_t) {
  return false;
}

int16_t RootSearch(bool side, Move& best) {
  MainThread.AbortSearch = false;
  RecordMaterialAndKings();
  MainThread.RunningScore = MaterialBalance;
  TradeBonus = LimitedTradeBonus(MaterialBalance);
  MainThread.NodeCounter = Random(10);
  StartingNodeCounter = MainThread.NodeCounter;
  MainThread.ClockRefreshes = 0;
  ClearHelperTrials();
  // The first clock refresh comes after the rest of the first 200 trials: those are claimed.
  LimitedTrials.store(TrialsPerRefresh - StartingNodeCounter, std::memory_order_relaxed);
  MainThread.ElapsedSeconds = 0;
  ListBuilding = true;
  RootMoveCount = 0;
  RootDepth = -5;
  MateDistance = 0;
  ReplyCount = 0;
  TimeLimit = TimeLimitHook();
  int16_t r = 0;
  Move searchBest;
  int16_t result = 0;
  if (SearchRootMoves(side, r, searchBest)) {
    best = RootMoves[BestRootIndex];
    result = RootScores[BestRootIndex];
  }
  if (ShowScore) ProgressHook(ProgressStep::End, {});
  if (IsWonFor(side, r)) {
    result = r;
    best = searchBest;
  }
  if (Level < 6) TimeCredit = static_cast<int16_t>(TimeLimit - MainThread.ElapsedSeconds);
  return result;
}
