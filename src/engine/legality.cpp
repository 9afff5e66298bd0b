#include "engine/legality.h"

#include <cstdlib>

#include "engine/search.h"
#include "engine/search_thread.h"
#include "model/attacks.h"
#include "model/clocks.h"
#include "model/game_state.h"

namespace {

Move ScratchMove;  // the search's best-move output, which nobody reads here

bool OnBoard(const Move& move) {
  return IsPlayingSquare(move.FromFile, move.FromRank) && IsPlayingSquare(move.ToFile, move.ToRank);
}

bool CastlingRecordsAllow(bool white, int16_t toFile) {
  if (white) return !WhiteKingMoved && !(toFile == 7 ? RookH1Moved : RookA1Moved);
  return !BlackKingMoved && !(toFile == 7 ? RookH8Moved : RookA8Moved);
}

// The squares between king and rook are empty and the king's path, from its own square to the
// one it lands on, is not attacked.
bool CastlingPathClear(bool white, int16_t rank, int16_t toFile) {
  const int16_t rookFile = toFile == 7 ? 8 : 1;
  const int16_t step = toFile == 7 ? 1 : -1;
  for (int16_t file = 5 + step; file != rookFile; file += step)
    if (Board[file][rank] != Empty) return false;
  for (int16_t file = 5; file != toFile + step; file += step)
    if (SquareAttacked(file, rank, !white)) return false;
  return true;
}

// Makes the capture on the board, asks whether the mover's king is then attacked, and takes it
// back.
bool EnPassantKeepsKingSafe(const Move& move, bool white) {
  const PieceCode pawn = Board[move.FromFile][move.FromRank];
  const PieceCode taken = Board[move.ToFile][move.FromRank];
  Board[move.FromFile][move.FromRank] = Empty;
  Board[move.ToFile][move.FromRank] = Empty;
  Board[move.ToFile][move.ToRank] = pawn;
  const bool safe = !KingInCheck(white);
  Board[move.ToFile][move.ToRank] = Empty;
  Board[move.ToFile][move.FromRank] = taken;
  Board[move.FromFile][move.FromRank] = pawn;
  return safe;
}

}  // namespace

void RunLegalityTest(int32_t timeLimit) {
  ListBuilding = true;
  RootMoveCount = 0;
  MainThread.ElapsedSeconds = 0;
  TimeLimit = timeLimit;
  RootDepth = -5;
  MainThread.AbortSearch = false;
  LegalityScore = SearchNode(WhiteToMove, 49, ScratchMove);
  ListBuilding = false;
}

bool HasNoLegalMove() {
  return std::abs(LegalityScore) > 24000 && ListSpecialMoves().Count == 0;
}

bool IsMate() {
  MainThread.AbortSearch = false;
  LegalityScore = SearchNode(!WhiteToMove, 50, ScratchMove);
  return std::abs(LegalityScore) >= 24000;
}

bool IsListedMove(const Move& move) {
  bool listed = false;
  for (int16_t k = 1; k <= RootMoveCount; ++k)
    if (RootMoves[k] == move) listed = true;
  return listed;
}

bool IsLegalCastling(const Move& move) {
  const bool white = WhiteToMove;
  const int16_t home = white ? 1 : 8;
  if (!OnBoard(move) || Board[move.FromFile][move.FromRank] != (white ? King : -King)) return false;
  if (move.FromFile != 5 || move.FromRank != home || move.ToRank != home) return false;
  if (std::abs(move.ToFile - move.FromFile) != 2) return false;
  if (!CastlingRecordsAllow(white, move.ToFile)) return false;
  const int16_t rookFile = move.ToFile == 7 ? 8 : 1;
  if (Board[rookFile][home] != (white ? Rook : -Rook)) return false;
  return CastlingPathClear(white, home, move.ToFile);
}

bool IsLegalEnPassant(const Move& move) {
  const bool white = WhiteToMove;
  const PieceCode pawn = white ? Pawn : -Pawn;
  const int16_t fromRank = white ? 5 : 4;
  const int16_t toRank = white ? 6 : 3;
  const int16_t doubleStepFile = white ? BlackDoubleStepFile : WhiteDoubleStepFile;
  if (!OnBoard(move) || Board[move.FromFile][move.FromRank] != pawn) return false;
  if (move.FromRank != fromRank || move.ToRank != toRank) return false;
  if (std::abs(move.ToFile - move.FromFile) != 1 || move.ToFile != doubleStepFile) return false;
  if (Board[move.ToFile][move.ToRank] != Empty || Board[move.ToFile][move.FromRank] != -pawn)
    return false;
  return EnPassantKeepsKingSafe(move, white);
}

bool IsLegalMove(const Move& move) {
  return IsListedMove(move) || IsLegalCastling(move) || IsLegalEnPassant(move);
}

SpecialMoveList ListSpecialMoves() {
  SpecialMoveList list;
  const bool white = WhiteToMove;
  const int16_t home = white ? 1 : 8;
  for (const int16_t toFile : {int16_t{7}, int16_t{3}}) {
    const Move castling{5, home, toFile, home};
    if (IsLegalCastling(castling)) list.Moves[list.Count++] = castling;
  }
  const int16_t doubleStepFile = white ? BlackDoubleStepFile : WhiteDoubleStepFile;
  if (doubleStepFile != 0) {
    const int16_t fromRank = white ? 5 : 4;
    const int16_t toRank = white ? 6 : 3;
    for (const int16_t side : {int16_t{-1}, int16_t{1}}) {
      const Move capture{static_cast<int16_t>(doubleStepFile + side), fromRank, doubleStepFile,
                         toRank};
      if (IsLegalEnPassant(capture)) list.Moves[list.Count++] = capture;
    }
  }
  return list;
}
