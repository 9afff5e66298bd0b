#pragma once

#include <cctype>
#include <string_view>

#include "model/board.h"

// Test positions written as pieces on squares, "Ke1 Rh1 ke8 pd5": the letter of the kind,
// upper case for White and lower case for Black, then the square. Everything else is empty.
inline void PlacePieces(std::string_view pieces) {
  LayOutInitialPosition();
  for (int file = 1; file <= 8; ++file)
    for (int rank = 1; rank <= 8; ++rank) Board[file][rank] = Empty;
  constexpr std::string_view kKinds = "KQRBNP";
  for (size_t i = 0; i + 2 < pieces.size(); i += 4) {
    const char letter = pieces[i];
    const PieceCode kind = static_cast<PieceCode>(
        kKinds.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))) + 1);
    const bool white = std::isupper(static_cast<unsigned char>(letter)) != 0;
    Board[pieces[i + 1] - 'a' + 1][pieces[i + 2] - '0'] =
        static_cast<PieceCode>(white ? kind : -kind);
  }
}
