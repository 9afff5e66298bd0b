#include "uci/fen.h"

#include <vector>

#include "model/attacks.h"
#include "model/game_state.h"
#include "uci/words.h"

namespace {

constexpr std::string_view Kinds = "kqrbnp";

bool RankFault(int16_t rank, std::string& fault) {
  fault = "fen: rank " + std::to_string(rank) + " does not hold 8 squares";
  return false;
}

bool PlaceRank(std::string_view text, int16_t rank, std::string& fault) {
  int16_t file = 1;
  for (const char c : text) {
    const size_t kind = Kinds.find(static_cast<char>(c | 0x20));
    const int16_t width = c >= '1' && c <= '8' ? static_cast<int16_t>(c - '0') : 1;
    if (width == 1 && kind == std::string_view::npos && c != '1') {
      fault = std::string("fen: no piece is called '") + c + "'";
      return false;
    }
    // Squares beyond the h-file make a rank as faulty as too few do.
    if (file + width > 9) return RankFault(rank, fault);
    for (int16_t square = 0; square < width; ++square) Board[file + square][rank] = Empty;
    if (c < '1' || c > '8') {
      const PieceCode code = static_cast<PieceCode>(kind + 1);
      Board[file][rank] = c >= 'a' ? static_cast<PieceCode>(-code) : code;
    }
    file = static_cast<int16_t>(file + width);
  }
  return file == 9 || RankFault(rank, fault);
}

bool PlacePieces(std::string_view placement, std::string& fault) {
  const std::vector<std::string_view> ranks = SplitAt(placement, '/');
  if (ranks.size() != 8) {
    fault = "fen: the board needs 8 ranks separated by /";
    return false;
  }
  for (int16_t rank = 8; rank >= 1; --rank)
    if (!PlaceRank(ranks[8 - rank], rank, fault)) return false;
  return true;
}

int CountPieces(PieceCode piece) {
  int count = 0;
  for (int16_t file = 1; file <= 8; ++file)
    for (int16_t rank = 1; rank <= 8; ++rank) count += Board[file][rank] == piece;
  return count;
}

bool PawnOnBackRank() {
  for (int16_t file = 1; file <= 8; ++file)
    for (const int16_t rank : {1, 8})
      if (Board[file][rank] == Pawn || Board[file][rank] == -Pawn) return true;
  return false;
}

bool CheckMaterial(std::string& fault) {
  if (CountPieces(King) != 1 || CountPieces(-King) != 1) {
    fault = "fen: each side needs exactly one king";
  } else if (PawnOnBackRank()) {
    fault = "fen: a pawn stands on the first or last rank";
  } else if (KingInCheck(!WhiteToMove)) {
    fault = "fen: the side that has just moved is in check";
  }
  return fault.empty();
}

bool ReadCastling(std::string_view rights, std::string& fault) {
  if (rights != "-" &&
      (rights.empty() || rights.find_first_not_of("KQkq") != std::string_view::npos)) {
    fault = "fen: castling rights must be - or letters of KQkq";
    return false;
  }
  const auto has = [rights](char c) { return rights.find(c) != std::string_view::npos; };
  RookH1Moved = !has('K');
  RookA1Moved = !has('Q');
  RookH8Moved = !has('k');
  RookA8Moved = !has('q');
  WhiteKingMoved = RookH1Moved && RookA1Moved;
  BlackKingMoved = RookH8Moved && RookA8Moved;
  return true;
}

// The square passed by the double step of the side that has just moved. It is kept only when
// that pawn stands beyond it, so a careless record cannot make an en-passant capture up.
bool ReadEnPassant(std::string_view square, std::string& fault) {
  WhiteDoubleStepFile = BlackDoubleStepFile = 0;
  if (square == "-") return true;
  const int16_t passedRank = WhiteToMove ? 6 : 3;
  if (square.size() != 2 || square[0] < 'a' || square[0] > 'h' || square[1] - '0' != passedRank) {
    fault =
        "fen: the en-passant square must be - or a square on rank " + std::to_string(passedRank);
    return false;
  }
  const int16_t file = static_cast<int16_t>(square[0] - 'a' + 1);
  const int16_t pawnRank = WhiteToMove ? 5 : 4;
  const PieceCode pawn = WhiteToMove ? -Pawn : Pawn;
  if (Board[file][pawnRank] != pawn || Board[file][passedRank] != Empty) return true;
  (WhiteToMove ? BlackDoubleStepFile : WhiteDoubleStepFile) = file;
  return true;
}

}  // namespace

bool LoadFen(std::string_view record, std::string& fault) {
  const std::vector<std::string_view> fields = SplitWords(record);
  if (fields.size() < 4 || fields.size() > 6) {
    fault = "fen: a record has 4 to 6 fields";
    return false;
  }
  LayOutInitialPosition();
  if (!PlacePieces(fields[0], fault)) return false;
  if (fields[1] != "w" && fields[1] != "b") {
    fault = "fen: the side to move must be w or b";
    return false;
  }
  WhiteToMove = fields[1] == "w";
  if (!CheckMaterial(fault) || !ReadCastling(fields[2], fault) || !ReadEnPassant(fields[3], fault))
    return false;
  int64_t halfMoves = 0;
  int64_t fullMove = 1;
  if ((fields.size() > 4 && !ReadNumber(fields[4], 0, 9999, halfMoves)) ||
      (fields.size() > 5 && !ReadNumber(fields[5], 1, 9999, fullMove))) {
    fault = "fen: the move counters must be numbers, the full move from 1";
    return false;
  }
  // The game counts a full move when White moves, so White to move in move n has made n - 1.
  MoveNumber = static_cast<int16_t>(WhiteToMove ? fullMove - 1 : fullMove);
  SetupGame = true;
  GameLine.Clear();
  for (int slot = 1; slot <= 4; ++slot) RecentToFile[slot] = RecentToRank[slot] = 0;
  return true;
}
