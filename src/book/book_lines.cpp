#include <string_view>

#include "book/book.h"

namespace {

// Each line is a game from the initial position, four characters a half-move.
// clang-format off
constexpr std::string_view GeneralLines[GeneralBookLineCount] = {
    // Alekhine, exchange variation
    "e2e4g8f6e4e5f6d5d2d4d7d6c2c4d5b6e5d6c7d6g1f3g7g6f1e2f8g7e1g1e8g8h2h3b8c6b1c3c8f5c1e3d6d5c4c5b6c4e2c4d5c4",
    // Open games
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3c6a5b3c2c7c5d2d4d8c7b1d2c5d4c3d4a5c6",
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3c6b8d2d4b8d7b1d2c8b7b3c2f8e8d2f1e7f8",
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3c8b7d2d4f8e8b1d2e7f8a2a4h7h6b3c2e5d4",
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3e8g8c2c3d7d5e4d5f6d5f3e5c6e5e1e5c7c6d2d4e7d6e5e1d8h4",
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3e8g8a2a4c8b7d2d3d7d6b1c3c6a5b3a2b5b4c3e2c7c5",
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f6e4d2d4b7b5a4b3d7d5d4e5c8e6c2c3f8c5b1d2e8g8b3c2e6f5d2b3f5g6",
    "e2e4e7e5g1f3b8c6f1b5g8f6e1g1f6e4d2d4e4d6b5c6d7c6d4e5d6f5d1d8e8d8b1c3d8e8h2h3h7h5c1f4f8e7a1d1c8e6",
    "e2e4e7e5g1f3b8c6f1b5g8f6d2d3f8c5c2c3e8g8e1g1d7d6h2h3a7a6b5a4c5a7f1e1c6e7b1d2e7g6d2f1c7c6",
    "e2e4e7e5g1f3b8c6f1b5a7a6b5c6d7c6e1g1f7f6d2d4e5d4f3d4c6c5d4b3d8d1f1d1c8g4f2f3g4e6b1c3f8d6c1e3b7b6",
    "e2e4e7e5g1f3b8c6f1b5a7a6b5c6d7c6e1g1c8g4h2h3h7h5d2d3d8f6b1d2g8e7f1e1e7g6d3d4f8d6",
    "e2e4e7e5g1f3b8c6f1b5f7f5b1c3f5e4c3e4d7d5f3e5d5e4e5c6d8g5d1e2g8f6f2f4g5f4c6e5c7c6d2d4f4h4g2g3h4h3b5c4c8e6",
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4d7d6c2c3c8d7d2d4g8f6e1g1f8e7f1e1e8g8b1d2f8e8d2f1e7f8f1g3g7g6",
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1b7b5a4b3c8b7f1e1f8c5c2c3d7d6d2d4c5b6c1e3e8g8b1d2h7h6h2h3f8e8",
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8c5c2c3b7b5a4b3d7d6a2a4a8b8d2d4c5b6a4b5a6b5b1a3e8g8a3b5c8g4",
    "e2e4e7e5g1f3b8c6f1b5f8c5c2c3g8f6e1g1e8g8d2d4c5b6c1g5h7h6g5h4d7d6a2a4a7a6b5c6b7c6a4a5b6a7",
    "e2e4e7e5g1f3b8c6f1b5g7g6c2c3a7a6b5a4d7d6d2d4c8d7e1g1f8g7d4e5d6e5c1e3g8f6b1d2e8g8",
    "e2e4e7e5g1f3b8c6f1b5g8e7c2c3d7d6d2d4c8d7e1g1e7g6f1e1f8e7b1d2e8g8d2f1e7f6",
    "e2e4e7e5g1f3b8c6f1b5c6d4f3d4e5d4e1g1c7c6b5c4g8f6f1e1d7d6c2c3f8e7c3d4e8g8b1c3",
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7d1e2b7b5a4b3e8g8c2c3d7d5d2d3c8b7b1d2f8e8f1e1d8d7",
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7a4c6d7c6d2d3f6d7b1d2e8g8d2c4f7f6f3h4d7c5h4f5c8f5e4f5d8d7",
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3c8e6d2d4e6b3a2b3e5d4c3d4d6d5e4e5f6e4",
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3f6d7d2d4e7f6a2a4c8b7b1a3e5d4c3d4c6a5",
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3e8g8c2c3d7d6d2d3c6a5b3c2c7c5b1d2f8e8d2f1h7h6f1g3e7f8",
    "e2e4e7e5g1f3b8c6f1c4f8c5c2c3g8f6d2d3d7d6e1g1a7a6a2a4e8g8f1e1c5a7h2h3h7h6b1d2f8e8b2b4c8e6c4e6e8e6",
    "e2e4e7e5g1f3b8c6f1c4f8c5c2c3g8f6d2d3e8g8e1g1d7d5e4d5f6d5a2a4a7a6f1e1c5a7b1d2",
    "e2e4e7e5g1f3b8c6f1c4f8c5c2c3g8f6d2d4e5d4c3d4c5b4c1d2b4d2b1d2d7d5e4d5f6d5d1b3c6e7e1g1e8g8f1e1c7c6",
    "e2e4e7e5g1f3b8c6f1c4f8c5c2c3g8f6d2d4e5d4c3d4c5b4b1c3f6e4e1g1b4c3d4d5c3f6f1e1c6e7e1e4d7d6c1g5f6g5f3g5e8g8",
    "e2e4e7e5g1f3b8c6f1c4g8f6f3g5d7d5e4d5c6a5c4b5c7c6d5c6b7c6b5e2h7h6g5f3e5e4f3e5f8d6d2d4e4d3e5d3d8c7",
    "e2e4e7e5g1f3b8c6f1c4g8f6d2d3f8e7e1g1e8g8f1e1d7d6c2c3c6a5c4b5a7a6b5a4b7b5a4c2c7c5b1d2f8e8",
    "e2e4e7e5g1f3b8c6f1c4g8f6d2d4e5d4e1g1f6e4f1e1d7d5c4d5d8d5b1c3d5a5c3e4c8e6e4g5e8c8g5e6f7e6e1e6f8d6",
    "e2e4e7e5g1f3b8c6f1c4f8c5b2b4c5b4c2c3b4a5d2d4d7d6d1b3d8d7d4e5a5b6b1d2c6a5b3c2a5c4d2c4g8e7",
    "e2e4e7e5g1f3b8c6f1c4f8e7d2d4d7d6d4d5c6b8c4d3g8f6c2c4",
    "e2e4e7e5g1f3b8c6f1c4f8c5e1g1g8f6d2d3d7d6c2c3a7a6a2a4c5a7f1e1e8g8h2h3c6e7d3d4e7g6",
    "e2e4e7e5g1f3b8c6d2d4e5d4f3d4g8f6d4c6b7c6e4e5d8e7d1e2f6d5c2c4d5b6b1c3e7e6e2e4f8b4c1d2c8a6b2b3e8g8",
    "e2e4e7e5g1f3b8c6d2d4e5d4f3d4f8c5d4c6d8f6d1d2d7c6b1c3g8e7d2f4c8e6f4f6g7f6c3a4c5d6c1e3b7b6",
    "e2e4e7e5g1f3b8c6d2d4e5d4f1c4g8f6e4e5d7d5c4b5f6e4f3d4c8d7b5c6b7c6e1g1f8c5f2f3e4g5",
    "e2e4e7e5g1f3b8c6d2d4e5d4f3d4g8f6b1c3f8b4d4c6b7c6f1d3d7d5e4d5c6d5e1g1e8g8c1g5c7c6d1f3b4e7",
    "e2e4e7e5g1f3b8c6d2d4e5d4f3d4f8c5c1e3d8f6c2c3g8e7f1c4e8g8e1g1c5b6d4c2d7d6",
    "e2e4e7e5g1f3b8c6b1c3g8f6f1b5f8b4e1g1e8g8d2d3d7d6c1g5b4c3b2c3d8e7f1e1c6d8d3d4d8e6g5c1c7c5",
    "e2e4e7e5g1f3b8c6b1c3g8f6f1b5c6d4b5a4f8c5f3e5e8g8e5d3c5b6e4e5f6e8c3d5d7d6",
    "e2e4e7e5g1f3b8c6b1c3g8f6g2g3d7d5e4d5f6d5f1g2d5c3b2c3f8d6e1g1e8g8d2d3d6e7",
    "e2e4e7e5g1f3g8f6f3e5d7d6e5f3f6e4d2d4d6d5f1d3b8c6e1g1f8e7c2c4c6b4d3e2e8g8b1c3c8f5a2a3e4c3b2c3b4c6",
    "e2e4e7e5g1f3g8f6f3e5d7d6e5f3f6e4b1c3e4c3d2c3f8e7c1e3b8c6d1d2c8e6e1c1d8d7c1b1e8c8",
    "e2e4e7e5g1f3g8f6d2d4f6e4f1d3d7d5f3e5b8d7e5d7c8d7e1g1f8d6c2c4c7c6c4d5c6d5b1c3e4c3b2c3e8g8",
    "e2e4e7e5g1f3g8f6f3e5d7d6e5f3f6e4d2d4d6d5f1d3f8d6e1g1e8g8c2c4c7c6f1e1c8f5d1b3d8d7b1c3e4c3d3f5d7f5b2c3b7b6",
    "e2e4e7e5g1f3d7d6d2d4g8f6b1c3b8d7f1c4f8e7e1g1e8g8f1e1c7c6a2a4a7a5h2h3e5d4f3d4d7c5",
    "e2e4e7e5g1f3d7d6d2d4e5d4f3d4g8f6b1c3f8e7c1f4e8g8d1d2a7a6e1c1d6d5e4d5f6d5",
    "e2e4e7e5f2f4e5f4g1f3g7g5h2h4g5g4f3e5g8f6f1c4d7d5e4d5f8d6d2d4f6h5e1g1d8h4d1e1h4e1f1e1e8g8",
    "e2e4e7e5f2f4e5f4g1f3d7d5e4d5g8f6f1b5c7c6d5c6b7c6b5c4f6d5e1g1f8d6b1c3c8e6",
    "e2e4e7e5f2f4f8c5g1f3d7d6c2c3g8f6d2d4e5d4c3d4c5b4c1d2b4d2b1d2e8g8",
    "e2e4e7e5f2f4d7d5e4d5e5f4g1f3g8f6c2c4c7c6d2d4f8b4b1c3c6d5c1f4e8g8",
    "e2e4e7e5b1c3g8f6f2f4d7d5f4e5f6e4g1f3f8e7d2d4e8g8f1d3f7f5e5f6e7f6e1g1b8c6",
    "e2e4e7e5b1c3g8f6f1c4b8c6d2d3c6a5g1e2a5c4d3c4f8c5e1g1d7d6d1d3c7c6c1g5h7h6g5f6d8f6",
    "e2e4e7e5b1c3g8f6g2g3d7d5e4d5f6d5f1g2d5c3b2c3f8d6g1f3e8g8e1g1b8d7d2d3d7f6",
    "e2e4e7e5g1f3b8c6c2c3g8f6d2d4f6e4d4d5c6e7f3e5e7g6d1d4d8f6e5g6f6g6",
    "e2e4e7e5d2d4e5d4d1d4b8c6d4e3g8f6b1c3f8b4c1d2e8g8e1c1f8e8f1c4d7d6f2f3c6a5c4d3",
    "e2e4e7e5f1c4g8f6d2d3c7c6g1f3d7d5c4b3f8d6b1c3e8g8e1g1d5e4c3e4f6e4d3e4c8g4",
    "e2e4e7e5d2d4e5d4c2c3d7d5e4d5d8d5c3d4b8c6g1f3c8g4f1e2f8b4b1c3g4f3e2f3d5c4",
};

constexpr std::string_view BlackLines[BlackBookLineCount] = {
    // Mate against the early king-side pawn storm
    "g2g4e7e5f2f4d8h4",
};

constexpr std::string_view WhiteLines[WhiteBookLineCount] = {
    // The knight sacrifice against 2...f6
    "e2e4e7e5g1f3f7f6f3e5f6e5d1h5e8e7h5e5e7f7f1c4f7g6e5f5g6h6d2d4g7g5h2h4d7d5f5f7f8b4e1f1c8h3h4g5d8g5h1h3",
};

// clang-format on

template <int Size>
void Load(BookLine (&table)[Size], const std::string_view (&lines)[Size - 1]) {
  for (int h = 1; h < Size; ++h) table[h].Assign(lines[h - 1]);
}

}  // namespace

void LoadBook() {
  Load(BookLines, GeneralLines);
  Load(BookLinesBlack, BlackLines);
  Load(BookLinesWhite, WhiteLines);
}
