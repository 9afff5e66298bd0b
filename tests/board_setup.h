#pragma once

#include <cctype>
#include <string>
#include <string_view>

#include "model/board.h"
#include "model/move.h"

// Test positions written as pieces on squares, "Ke1 Rh1 ke8 pd5" (the letter of the kind, upper
// case for White and lower case for Black, then the square), or as the board part of a FEN.
namespace position {

inline PieceCode CodeOf(char letter) {
  static constexpr std::string_view kLetters = "kqrbnp";
  const auto kind = kLetters.find(static_cast<char>(std::tolower(letter)));
  if (kind == std::string_view::npos) return Empty;
  const auto code = static_cast<PieceCode>(kind + 1);
  return std::isupper(static_cast<unsigned char>(letter)) ? code : static_cast<PieceCode>(-code);
}

inline char LetterOf(PieceCode code) {
  const char letter = "?kqrbnp"[code < 0 ? -code : code];
  return code > 0 ? static_cast<char>(std::toupper(letter)) : letter;
}

// The playing squares empty, the border around them off the board.
inline void ClearBoard() {
  for (PieceCode& cell : Board.cells) cell = OffBoard;
  for (int file = 1; file <= 8; ++file)
    for (int rank = 1; rank <= 8; ++rank) Board[file][rank] = Empty;
}

// "Ke1 pe7": a piece letter, then its square; every other square is empty.
inline void Place(std::string_view pieces) {
  ClearBoard();
  for (size_t i = 0; i + 2 < pieces.size(); i += 4)
    Board[pieces[i + 1] - 'a' + 1][pieces[i + 2] - '0'] = CodeOf(pieces[i]);
}

// The board and side fields of a FEN; returns true when White is to move.
inline bool SetFen(std::string_view fen) {
  ClearBoard();
  int file = 1, rank = 8;
  size_t i = 0;
  for (; i < fen.size() && fen[i] != ' '; ++i) {
    const char c = fen[i];
    if (c == '/') {
      --rank;
      file = 1;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      file += c - '0';
    } else {
      Board[file++][rank] = CodeOf(c);
    }
  }
  return i + 1 >= fen.size() || fen[i + 1] != 'b';
}

inline std::string Fen(bool whiteToMove) {
  std::string fen;
  for (int rank = 8; rank >= 1; --rank) {
    int empty = 0;
    for (int file = 1; file <= 8; ++file) {
      const PieceCode code = Board[file][rank];
      if (code == Empty) {
        ++empty;
        continue;
      }
      if (empty > 0) fen += static_cast<char>('0' + empty);
      empty = 0;
      fen += LetterOf(code);
    }
    if (empty > 0) fen += static_cast<char>('0' + empty);
    if (rank > 1) fen += '/';
  }
  fen += whiteToMove ? " w - - 0 1" : " b - - 0 1";
  return fen;
}

}  // namespace position
