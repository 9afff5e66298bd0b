#include "model/game_move.h"

#include <cstdlib>

namespace {

void RecordCastlingChanges(PieceCode piece, const Move& move) {
  const bool white = piece > 0;
  if (piece == King) WhiteKingMoved = true;
  if (piece == -King) BlackKingMoved = true;
  if (piece == Rook && move.FromRank == 1) {
    if (move.FromFile == 1) RookA1Moved = true;
    if (move.FromFile == 8) RookH1Moved = true;
  }
  if (piece == -Rook && move.FromRank == 8) {
    if (move.FromFile == 1) RookA8Moved = true;
    if (move.FromFile == 8) RookH8Moved = true;
  }
  // A move ending on the opponent's corner takes away that rook's castling, rook or not.
  if (white && move.ToRank == 8) {
    if (move.ToFile == 1) RookA8Moved = true;
    if (move.ToFile == 8) RookH8Moved = true;
  }
  if (!white && move.ToRank == 1) {
    if (move.ToFile == 1) RookA1Moved = true;
    if (move.ToFile == 8) RookH1Moved = true;
  }
}

}  // namespace

bool MovePromotes(const Move& move) {
  return PromotesOn(Board[move.FromFile][move.FromRank], move.ToRank);
}

GameMoveEffects MakeGameMove(const Move& move, PieceCode promotionKind) {
  GameMoveEffects effects;
  const PieceCode piece = Board[move.FromFile][move.FromRank];
  const PieceCode sign = piece > 0 ? 1 : -1;

  if (piece == Pawn && move.ToRank - move.FromRank == 2) WhiteDoubleStepFile = move.FromFile;
  if (piece == -Pawn && move.FromRank - move.ToRank == 2) BlackDoubleStepFile = move.FromFile;

  Board[move.FromFile][move.FromRank] = Empty;

  if (std::abs(piece) == King && std::abs(move.ToFile - move.FromFile) == 2) {
    effects.RookJumped = true;
    effects.RookRank = piece > 0 ? 1 : 8;
    effects.RookFromFile = move.ToFile > move.FromFile ? 8 : 1;
    effects.RookToFile = move.ToFile > move.FromFile ? 6 : 4;
    Board[effects.RookFromFile][effects.RookRank] = Empty;
    Board[effects.RookToFile][effects.RookRank] = static_cast<PieceCode>(sign * Rook);
  }

  if (std::abs(piece) == Pawn && move.ToFile != move.FromFile &&
      Board[move.ToFile][move.ToRank] == Empty) {
    effects.EnPassant = true;
    effects.CapturedFile = move.ToFile;
    effects.CapturedRank = move.FromRank;
    Board[move.ToFile][move.FromRank] = Empty;
  }

  RecordCastlingChanges(piece, move);

  Board[move.ToFile][move.ToRank] =
      PromotesOn(piece, move.ToRank) ? static_cast<PieceCode>(sign * promotionKind) : piece;

  if (piece > 0) ++MoveNumber;
  if (GameLine.size() < 102) GameLine.Append(MoveToText(move).view());
  WhiteToMove = !WhiteToMove;
  return effects;
}

void ExpireDoubleStep() {
  if (WhiteToMove)
    WhiteDoubleStepFile = 0;
  else
    BlackDoubleStepFile = 0;
}
