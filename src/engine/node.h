#pragma once

#include <bit>
#include <cstdint>

#include "engine/piece_scan.h"
#include "engine/search.h"
#include "engine/search_thread.h"
#include "engine/split.h"
#include "model/game_state.h"

// The search node's record and its nested procedures. One Node lives in the call frame of each
// activation of the search; its member functions are the procedures nested in the node, so they
// always work on the record of the node that called them.
namespace engine {

// MaterialOnly leaves out the positional terms and the interruption checks of EvaluateMove; it
// exists to measure the cost of the evaluation. WithoutKeys is Full but for the keyboard, which
// no thread reads while a search is shared: a thread other than the one that started the search
// must not, and the key test writes a counter, on every trial, beside settings every thread
// reads. WithLine is WithoutKeys that also collects every node's line, for a front end that
// shows it; kept apart so that the other variants' trials cost what they did.
enum class Scoring { MaterialOnly, Full, WithoutKeys, WithLine };

template <bool White, Scoring S>
int16_t Search(SearchThread& thread, int16_t depth, Move& best);
// A special node: the root, a node of a listing search or of a shared search's skeleton.
template <bool White, Scoring S>
int16_t SearchSpecial(SearchThread& thread, int16_t depth, Move& best);

// A step of (file change, rank change) as an offset on the flat board.
constexpr int Step(int files, int ranks) {
  return files * BoardSide + ranks;
}

inline int16_t Magnitude(int16_t score) {
  return static_cast<int16_t>(score < 0 ? -score : score);
}

struct Steps;

// `line` becomes `move` and the line after it, worked out here rather than kept at every trial:
// none after a king's capture, whose child never searches; `reply` alone after a move to the
// last ply, whose node hands its best move back as `reply`; `child`, the child's line,
// otherwise. Out of line, and given values rather than the node, so that the trials' code
// keeps the node in registers.
[[gnu::noinline]] inline void ComposeMoveLine(MoveLine& line, Move move, bool kingTaken,
                                              bool lastPlyNext, Move reply, const MoveLine& child) {
  line.Set(0, move);
  line.Count = 1;
  if (kingTaken) return;
  if (lastPlyNext) {
    line.Set(1, reply);
    line.Count = 2;
    return;
  }
  line.Compose(move, child);
}

// Special nodes are the root of a search, the nodes of a listing search and the skeleton of a
// shared search; in all others the rules of those are left out when compiling. Of the others,
// a Leaf node is one on the last ply: its children never search, so its code holds no call of
// the search, and the nodes above it never meet the last ply's rules.
template <bool White, Scoring S, bool Special, bool Leaf = false>
struct Node {
  Node(SearchThread& thread, int16_t depth, Move& best)
      : Thread(thread),
        Best(best),
        PawnAdvance(static_cast<int16_t>(MoveNumber / 6)),
        PawnsEarly(MoveNumber < 35),
        KnightsEarly(MoveNumber < 15) {
    SetDepth(depth);
  }

  SearchThread& Thread;
  int16_t Depth;
  Move& Best;
  int16_t ScanFile = 0;
  int16_t ScanRank = 0;
  int16_t RayFile = 0;
  int16_t RayRank = 0;
  Move CurrentMove;
  PieceCode Captured = 0;
  int16_t MoveScore = 0;
  int16_t BestScore = White ? -32000 : 32000;
  Move BestMove;
  int16_t SavedScore = 0;
  PieceCode* From = nullptr;  // the scan square on the board, the from-square of every move
  // The move number's share of a pawn's and a knight's terms (PieceTerms), worked out once per
  // node.
  int16_t PawnAdvance;
  bool PawnsEarly;    // before move 35
  bool KnightsEarly;  // before move 15
  static constexpr bool CollectsLine = S == Scoring::WithLine;

  // What the node's Depth makes of its trials, worked out once: when the node is entered, and
  // again when an interruption raises its Depth to 150.
  bool DepthIsLast = false;  // Depth 50
  bool DepthSearchesChildren = false;
  bool RootNode = false;      // Depth = RootDepth
  bool ListingRoot = false;   // Depth 49 of a listing search
  bool ListingReply = false;  // Depth 50 of a listing search
  bool Listing = false;
  bool SplitsChildren = false;  // the children are the tasks of a shared search

  // An interruption raises even the last ply's Depth: neither then holds.
  bool LastPly() const { return (Special || Leaf) && DepthIsLast; }
  bool ChildrenSearch() const { return (Special || !Leaf) && DepthSearchesChildren; }
  // Only listed root moves are tried, and their scores stored.
  bool AtRoot() const { return Special && RootNode; }
  // The legal moves are recorded.
  bool RecordsMoves() const { return Special && ListingRoot; }
  bool RootTermsApply() const { return Special && (RootNode || ListingRoot); }
  bool CountsReplies() const { return Special && ListingReply; }
  // A listing search is neither interrupted nor timed out, and nor is the replay of a shared
  // search: its tasks were.
  bool Interruptible() const { return !Special || (!Listing && Phase != SplitPhase::Replay); }

  [[gnu::always_inline]] int16_t Run();
  [[gnu::always_inline]] void SetDepth(int16_t depth);

  // The common rule: the node stops trying moves once its best is beyond 24000 in its favour.
  bool Decided() const { return White ? BestScore > 24000 : BestScore < -24000; }

  // Target tests by colour; the border (7) passes none of them.
  static bool IsCapture(PieceCode code) { return White ? code < 0 : code > 0 && code < 7; }
  static bool IsEmptyOrCapture(PieceCode code) { return White ? code < 1 : code > -1 && code < 7; }

  // Everything a node does is compiled into one function for each kind of node, so that a trial
  // costs no call.
  template <PieceCode P>
  [[gnu::always_inline]] void TryMove(PieceCode* target, int toFile, int toRank);
  [[gnu::always_inline]] int16_t ScoreCapture(PieceCode captured) const;
  [[gnu::always_inline]] void RaiseBest();
  [[gnu::always_inline]] void LowerBest();
  [[gnu::always_inline]] void NewBest();
  // The node's line in its thread's record, by its Depth: valid while the node searches, not
  // once an interruption has raised the Depth beyond the last ply.
  MoveLine& OwnLine() { return Thread.Lines[Depth]; }
  MoveLine& ChildLine() { return Thread.Lines[Depth + 1]; }
  // `into` becomes the current move and the line after it; not once an interruption has
  // raised the Depth, which voids the lines.
  void ComposeLine(MoveLine& into) {
    if (ChildrenSearch())
      ComposeMoveLine(into, CurrentMove, Captured == King || Captured == -King, Depth == 49, Best,
                      ChildLine());
  }

  [[gnu::always_inline]] bool FindRootMove();
  template <PieceCode P>
  [[gnu::always_inline]] void StoreRootScore();
  [[gnu::always_inline]] void AppendListedMove();
  [[gnu::always_inline]] void ScanPieces();
  [[gnu::always_inline]] void EndOfList();
  [[gnu::always_inline]] bool ChildReturnsAtOnce(int16_t score) const;
  int16_t SplitChild(int16_t score);

  template <PieceCode P>
  [[gnu::always_inline]] void Leaps(const Steps& steps);
  template <PieceCode P>
  [[gnu::always_inline]] void TryTargets(unsigned open, const Steps& steps);
  template <PieceCode P>
  [[gnu::always_inline]] void Rays(const Steps& steps);
  template <PieceCode P>
  [[gnu::always_inline]] void PawnMoves();
  [[gnu::always_inline]] void WhitePawnMoves();
  [[gnu::always_inline]] void WhiteKnightMoves();
  [[gnu::always_inline]] void WhiteBishopMoves();
  [[gnu::always_inline]] void WhiteRookMoves();
  [[gnu::always_inline]] void WhiteQueenMoves();
  [[gnu::always_inline]] void WhiteKingMoves();
  [[gnu::always_inline]] void BlackPawnMoves();
  [[gnu::always_inline]] void BlackKnightMoves();
  [[gnu::always_inline]] void BlackBishopMoves();
  [[gnu::always_inline]] void BlackRookMoves();
  [[gnu::always_inline]] void BlackQueenMoves();
  [[gnu::always_inline]] void BlackKingMoves();

  template <PieceCode P>
  [[gnu::always_inline]] int16_t EvaluateMove(int16_t score, const PieceCode* target);
  [[gnu::always_inline]] void CheckInterruption();
  template <PieceCode P>
  [[gnu::always_inline]] int RootTerms() const;
  template <PieceCode P>
  [[gnu::always_inline]] int PieceTerms() const;
  template <PieceCode P>
  [[gnu::always_inline]] int PawnStructure(const PieceCode* target) const;
  template <PieceCode P>
  [[gnu::always_inline]] int KingActivity() const;
  template <PieceCode P>
  [[gnu::always_inline]] int LastPlyCapture(const PieceCode* target) const;
};

template <bool White, Scoring S, bool Special, bool Leaf>
inline int16_t Node<White, S, Special, Leaf>::Run() {
  // The last ply keeps no line: its best move, which it hands back, is all of it.
  if constexpr (CollectsLine) {
    if (ChildrenSearch()) OwnLine().Clear();
  }
  if (Magnitude(Thread.RunningScore) > 24000) Depth = 60;
  if (Depth > 50 || Thread.AbortSearch) return Thread.RunningScore;
  ScanPieces();
  EndOfList();
  Best = BestMove;
  return BestScore;
}

template <bool White, Scoring S, bool Special, bool Leaf>
inline void Node<White, S, Special, Leaf>::SetDepth(int16_t depth) {
  Depth = depth;
  DepthIsLast = Depth == 50;
  DepthSearchesChildren = Depth < 50;
  RootNode = Depth == RootDepth;
  Listing = ListBuilding;
  ListingRoot = Listing && Depth == 49;
  ListingReply = Listing && DepthIsLast;
  if constexpr (Special) SplitsChildren = Depth + 1 == SplitDepth;
}

// Both sides scan from the opponent's back rank towards their own, each rank from the a-file.
// The piece codes are tested in the order pawn, knight, rook, bishop, king, queen.
template <bool White, Scoring S, bool Special, bool Leaf>
inline void Node<White, S, Special, Leaf>::ScanPieces() {
  for (uint64_t pieces = PiecesInScanOrder<White>(Thread.Board); pieces != 0;
       pieces &= pieces - 1) {
    const int square = std::countr_zero(pieces);
    ScanFile = static_cast<int16_t>(square % 8 + 1);
    ScanRank = static_cast<int16_t>(White ? 8 - square / 8 : square / 8 + 1);
    CurrentMove.FromFile = ScanFile;
    CurrentMove.FromRank = ScanRank;
    From = &Thread.Board[ScanFile][ScanRank];
    const PieceCode code = White ? *From : static_cast<PieceCode>(-*From);
    if (code == Pawn)
      White ? WhitePawnMoves() : BlackPawnMoves();
    else if (code == Knight)
      White ? WhiteKnightMoves() : BlackKnightMoves();
    else if (code == Rook)
      White ? WhiteRookMoves() : BlackRookMoves();
    else if (code == Bishop)
      White ? WhiteBishopMoves() : BlackBishopMoves();
    else if (code == King)
      White ? WhiteKingMoves() : BlackKingMoves();
    else
      White ? WhiteQueenMoves() : BlackQueenMoves();
    if (Decided()) [[unlikely]]
      return;
  }
}

// A node whose every move loses the king is either mate or stalemate. At Depth 49 the check
// test tells them apart; deeper than the root's replies the side to move gets its best score.
template <bool White, Scoring S, bool Special, bool Leaf>
inline void Node<White, S, Special, Leaf>::EndOfList() {
  if constexpr (Leaf && !Special) return;  // its Depth is 50 or beyond
  Move checkTestBest;                      // the check test's best move is not needed
  if constexpr (White) {
    if (BestScore >= -28000) return;
    if (Depth == 49) {
      if (Search<false, S>(Thread, 50, checkTestBest) > -24000) BestScore = 27000;
    } else if (Depth < 49 && RootDepth + 1 < Depth && BestScore < -31000) {
      BestScore = 32000;
    }
  } else {
    if (BestScore <= 28000) return;
    if (Depth == 49) {
      if (Search<true, S>(Thread, 50, checkTestBest) < 24000) BestScore = -27000;
    } else if (Depth < 49 && RootDepth + 1 < Depth && BestScore > 31000) {
      BestScore = -32000;
    }
  }
}

// The child returns RunningScore without trying a move when it would stand beyond the last ply,
// when the search is interrupted, or when the position is decided.
template <bool White, Scoring S, bool Special, bool Leaf>
inline bool Node<White, S, Special, Leaf>::ChildReturnsAtOnce(int16_t score) const {
  return !ChildrenSearch() || Thread.AbortSearch || Magnitude(score) > 24000;
}

// The evaluation never reads the to-square, and reads the from-square only when looking for an
// enemy pawn, which that square holds neither before the move nor after it: the terms are the
// same before the move is made. So a move is made on the board only when its child searches, and
// its score becomes RunningScore only for that child.
template <bool White, Scoring S, bool Special, bool Leaf>
template <PieceCode P>
inline void Node<White, S, Special, Leaf>::TryMove(PieceCode* target, int toFile, int toRank) {
  CurrentMove.ToFile = static_cast<int16_t>(toFile);
  CurrentMove.ToRank = static_cast<int16_t>(toRank);
  SavedScore = Thread.RunningScore;
  if (++Thread.NodeCounter > 199) [[unlikely]] {
    RefreshClock(Thread);
    Thread.NodeCounter = 0;
  }
  const bool atRoot = AtRoot();
  if (atRoot) {
    if (!FindRootMove()) return;
    RootTrialTainted = Phase == SplitPhase::Collect;
  }

  Captured = *target;
  int16_t score = ScoreCapture(Captured);
  if constexpr (S != Scoring::MaterialOnly) {
    if (Captured != King && Captured != -King) score = EvaluateMove<P>(score, target);
  }
  if (ChildReturnsAtOnce(score)) {
    MoveScore = score;
  } else {
    *From = Empty;
    *target = PlacedPiece(P, toRank);
    Thread.RunningScore = score;
    const auto childDepth = static_cast<int16_t>(Depth + 1);
    if (Special && Phase != SplitPhase::Off) {
      SplitPath[Depth - RootDepth] = CurrentMove;
      MoveScore =
          SplitsChildren ? SplitChild(score) : SearchSpecial<!White, S>(Thread, childDepth, Best);
    } else {
      MoveScore = Search<!White, S>(Thread, childDepth, Best);
    }
    *target = Captured;
    *From = P;
    Thread.RunningScore = SavedScore;
  }

  if (atRoot)
    StoreRootScore<P>();
  else if (RecordsMoves() && Magnitude(MoveScore) < 24000)
    AppendListedMove();
  if constexpr (White)
    RaiseBest();
  else
    LowerBest();
}

// The collection records the task and answers with a stand-in score. A stand-in is never beyond
// 24000, so it stops no node early: the collection meets every task the search could meet, and
// the replay, which stops where the search does, meets a part of them in the same order. A task
// cut off by an interruption is answered with the stand-in too, so that it decides nothing.
template <bool White, Scoring S, bool Special, bool Leaf>
inline int16_t Node<White, S, Special, Leaf>::SplitChild(int16_t score) {
  const int plies = Depth - RootDepth + 1;
  if constexpr (CollectsLine) ChildLine().Clear();
  if (Phase == SplitPhase::Collect) {
    RootTrialTainted = true;
    if (SplitTaskCount == MaxSplitTasks) {
      SplitOverflow = true;
      return 0;
    }
    SplitTask& task = SplitTasks[SplitTaskCount++];
    for (int ply = 0; ply < plies; ++ply) task.Path[ply] = SplitPath[ply];
    task.Score = score;
    task.RootIndex = CurrentRootIndex;
    task.Complete = false;
    return 0;
  }
  const auto samePath = [plies](const SplitTask& task) {
    for (int ply = 0; ply < plies; ++ply)
      if (!(task.Path[ply] == SplitPath[ply])) return false;
    return true;
  };
  while (ReplayCursor < SplitTaskCount && !samePath(SplitTasks[ReplayCursor])) ++ReplayCursor;
  if (ReplayCursor == SplitTaskCount) {
    RootTrialTainted = true;
    return 0;
  }
  if constexpr (CollectsLine) ChildLine() = SplitTaskLines[ReplayCursor];
  const SplitTask& task = SplitTasks[ReplayCursor++];
  if (task.Complete) return task.Result;
  RootTrialTainted = true;
  return 0;
}

// Only listed root moves are searched, and not those whose stored score is already decided.
template <bool White, Scoring S, bool Special, bool Leaf>
inline bool Node<White, S, Special, Leaf>::FindRootMove() {
  FoundRootIndex = 0;
  const int16_t count = RootMoveCount < MaxRootMoves ? RootMoveCount : MaxRootMoves;
  for (int16_t k = 1; k <= count; ++k)
    if (RootMoves[k] == CurrentMove) FoundRootIndex = k;
  if (FoundRootIndex < 1) return false;
  CurrentRootIndex = FoundRootIndex;
  return Magnitude(RootScores[CurrentRootIndex]) <= 24000;
}

// An even RootDepth searches an odd number of plies, ending on the root side's own move; the
// stored score is corrected by 46 against that side.
template <bool White, Scoring S, bool Special, bool Leaf>
template <PieceCode P>
inline void Node<White, S, Special, Leaf>::StoreRootScore() {
  if (Thread.AbortSearch || RootTrialTainted) return;
  int16_t stored = MoveScore;
  if (RootDepth % 2 == 0) stored = static_cast<int16_t>(P > 0 ? stored - 46 : stored + 46);
  RootScores[CurrentRootIndex] = stored;
  if constexpr (CollectsLine) {
    ComposeLine(RootLines[CurrentRootIndex]);
    RootLinePlies[CurrentRootIndex] = static_cast<int16_t>(51 - RootDepth);
  }
}

// The list has room for MaxRootMoves entries; further moves (possible only in edited positions)
// are dropped.
template <bool White, Scoring S, bool Special, bool Leaf>
inline void Node<White, S, Special, Leaf>::AppendListedMove() {
  if (RootMoveCount >= MaxRootMoves) return;
  ++RootMoveCount;
  RootMoves[RootMoveCount] = CurrentMove;
  RootScores[RootMoveCount] = MoveScore;
  if constexpr (CollectsLine) {
    ComposeLine(RootLines[RootMoveCount]);
    RootLinePlies[RootMoveCount] = 2;
  }
}

// The king cases replace the score; every other capture books the material and TradeBonus.
template <bool White, Scoring S, bool Special, bool Leaf>
inline int16_t Node<White, S, Special, Leaf>::ScoreCapture(PieceCode captured) const {
  static constexpr int16_t kMaterial[13] = {100, 300,  300,  500,  900,  0,   0,
                                            0,   -900, -500, -300, -300, -100};
  if (captured == Empty) return SavedScore;
  if (captured == King) return LastPly() ? static_cast<int16_t>(MateDistance - 30000) : -31500;
  if (captured == -King) return LastPly() ? static_cast<int16_t>(30000 - MateDistance) : 31500;
  return static_cast<int16_t>(SavedScore + kMaterial[captured + 6] + TradeBonus);
}

template <bool White, Scoring S, bool Special, bool Leaf>
inline void Node<White, S, Special, Leaf>::RaiseBest() {
  if (MoveScore > BestScore) NewBest();
}

template <bool White, Scoring S, bool Special, bool Leaf>
inline void Node<White, S, Special, Leaf>::LowerBest() {
  if (MoveScore < BestScore) NewBest();
}

template <bool White, Scoring S, bool Special, bool Leaf>
inline void Node<White, S, Special, Leaf>::NewBest() {
  BestScore = MoveScore;
  BestMove = CurrentMove;
  if constexpr (CollectsLine) {
    if (!LastPly()) ComposeLine(OwnLine());
  }
}

}  // namespace engine
