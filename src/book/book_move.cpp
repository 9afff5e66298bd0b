#include "book/book.h"

#include <utility>

#include "model/clocks.h"
#include "model/levels.h"
#include "platform/random.h"

namespace {

// A line fits when it is longer than the game so far and begins with it; its next four
// characters are then the move.
bool NextMove(const BookLine& line, Move& move) {
  const int16_t played = GameLine.size();
  if (line.size() <= played || !line.view().starts_with(GameLine.view())) return false;
  return TextToMove(line.c_str() + played, move);
}

template <int Size>
bool FirstFittingLine(const BookLine (&lines)[Size], Move& move) {
  for (int h = 1; h < Size; ++h) {
    if (NextMove(lines[h], move)) return true;
  }
  return false;
}

}  // namespace

bool BookMove(bool computerIsWhite, Move& move) {
  if (FirstFittingLine(BookLines, move)) return true;
  return computerIsWhite ? FirstFittingLine(BookLinesWhite, move)
                         : FirstFittingLine(BookLinesBlack, move);
}

void LeaveBook() {
  if (!BookActive) return;
  BookActive = false;
  constexpr int16_t SecondsPerBookMove = 4;
  if (PlayedPerMove(Level))
    TimeCredit =
        static_cast<int16_t>((MoveNumber - 1) * (SecondsPerMove[Level] - SecondsPerBookMove));
}

void ShuffleBook() {
  for (int pass = 1; pass <= 3; ++pass) {
    for (int i = 1; i <= GeneralBookLineCount; ++i) {
      const int j = 1 + Random(GeneralBookLineCount);
      std::swap(BookLines[i], BookLines[j]);
    }
  }
}
