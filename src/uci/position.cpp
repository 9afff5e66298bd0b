#include "uci/position.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/legality.h"
#include "model/game_move.h"
#include "uci/fen.h"
#include "uci/legal_moves.h"
#include "uci/uci_move.h"
#include "uci/words.h"

namespace {

// The to-squares of each colour's recent moves, in the slots the game gives the computer's.
struct RecentSquares {
  int16_t File[2][5] = {};
  int16_t Rank[2][5] = {};
};

bool PlayMove(std::string_view text, RecentSquares& recent, std::string& fault) {
  UciMove move;
  if (!ReadUciMove(text, move)) {
    fault = "not a move";
    return false;
  }
  ListLegalMoves();
  if (!IsLegalMove(move.Squares)) {
    fault = "illegal move";
    return false;
  }
  if (move.PromotionGiven && !MovePromotes(move.Squares)) {
    fault = "a promotion letter on a move that does not promote";
    return false;
  }
  // The move number has 16 bits, and the recent squares' slot is taken from it.
  if (WhiteToMove && MoveNumber == INT16_MAX) {
    fault = "the move number would pass " + std::to_string(INT16_MAX);
    return false;
  }
  const int colour = WhiteToMove ? 1 : 0;
  MakeGameMove(move.Squares, move.Promotion);
  ExpireDoubleStep();
  const int slot = MoveNumber % 4 + 1;
  recent.File[colour][slot] = move.Squares.ToFile;
  recent.Rank[colour][slot] = move.Squares.ToRank;
  return true;
}

// The FEN fields run up to "moves" or the end.
size_t LayOutStart(const std::vector<std::string_view>& words, std::string& fault) {
  if (!words.empty() && words[0] == "startpos") {
    ResetGameState();
    return 1;
  }
  if (words.empty() || words[0] != "fen") {
    fault = "position needs startpos or fen";
    return 0;
  }
  size_t end = 1;
  std::string record;
  while (end < words.size() && words[end] != "moves") {
    if (!record.empty()) record += ' ';
    record += words[end++];
  }
  return LoadFen(record, fault) ? end : 0;
}

// The engine plays the side to move now, and its recent moves are that side's.
void KeepRecentSquares(const RecentSquares& recent) {
  const int colour = WhiteToMove ? 1 : 0;
  for (int slot = 1; slot <= 4; ++slot) {
    RecentToFile[slot] = recent.File[colour][slot];
    RecentToRank[slot] = recent.Rank[colour][slot];
  }
}

// The moves up to the first fault are played, the rest dropped.
bool PlayMoves(const std::vector<std::string_view>& words, size_t movesAt, std::string& fault) {
  if (movesAt < words.size() && words[movesAt] != "moves") {
    fault = "expected moves, found " + std::string(words[movesAt]);
    return false;
  }
  RecentSquares recent;
  bool played = true;
  for (size_t at = movesAt + 1; played && at < words.size(); ++at) {
    played = PlayMove(words[at], recent, fault);
    if (played) {
      ++CurrentPosition.MovesPlayed;
    } else {
      fault = "move " + std::to_string(CurrentPosition.MovesPlayed + 1) + " " +
              std::string(words[at]) + ": " + fault;
    }
  }
  KeepRecentSquares(recent);
  return played;
}

}  // namespace

bool SetPosition(std::string_view arguments, std::string& fault) {
  const std::vector<std::string_view> words = SplitWords(arguments);
  CurrentPosition = PositionRecord();
  const size_t movesAt = LayOutStart(words, fault);
  if (movesAt == 0) {
    CurrentPosition.FromStart = false;
    CurrentPosition.Missing = fault;
    return false;
  }
  CurrentPosition.FromStart = words[0] == "startpos";
  return PlayMoves(words, movesAt, fault);
}

void ResetPosition() {
  std::string unused;
  SetPosition("startpos", unused);
}
