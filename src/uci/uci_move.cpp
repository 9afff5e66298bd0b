#include "uci/uci_move.h"

#include <cstdlib>

namespace {

constexpr std::string_view PromotionLetters = "qrbn";

}  // namespace

bool ReadUciMove(std::string_view text, UciMove& move) {
  if (text.size() != 4 && text.size() != 5) return false;
  if (!TextToMove(text.data(), move.Squares)) return false;
  move.PromotionGiven = text.size() == 5;
  move.Promotion = Queen;
  if (!move.PromotionGiven) return true;
  const size_t letter = PromotionLetters.find(text[4]);
  if (letter == std::string_view::npos) return false;
  move.Promotion = static_cast<PieceCode>(Queen + letter);
  return true;
}

std::string UciMoveText(const Move& move) {
  return UciMoveText(Board, move);
}

std::string UciMoveText(const BoardArray& board, const Move& move) {
  std::string text(MoveToText(move).view());
  if (PromotesOn(board[move.FromFile][move.FromRank], move.ToRank)) text += 'q';
  return text;
}
