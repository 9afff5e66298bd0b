#include "game/computer_turn.h"

#include <cstdlib>

#include "book/book.h"
#include "display/board_drawing.h"
#include "engine/legality.h"
#include "engine/root_search.h"
#include "game/board_view.h"
#include "game/game_record.h"
#include "game/key_wait.h"
#include "game/status_line.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen_text.h"
#include "platform/speaker.h"

namespace {

constexpr int16_t ScoreColour = ega::LightBlue;

// score / 100 to the nearest integer, halves to the even neighbour.
int16_t HundredthsRoundedToEven(int16_t score) {
  const int32_t magnitude = std::abs(static_cast<int32_t>(score));
  int32_t quotient = magnitude / 100;
  const int32_t remainder = magnitude % 100;
  if (remainder > 50 || (remainder == 50 && quotient % 2 == 1)) ++quotient;
  return static_cast<int16_t>(score < 0 ? -quotient : quotient);
}

const char* MateText(int16_t n) {
  switch (n) {
    case 300:
      return "Mate!";
    case 299:
      return "Mate2";
    case 298:
      return "Mate3";
    case 297:
      return "Mate4";
    case -299:
      return "-Mate1";
    case -298:
      return "-Mate2";
    case -297:
      return "-Mate3";
    default:
      return "";
  }
}

void AppendPawns(FixedText<104>& text, int32_t hundredths) {
  FixedText<16> number;
  if (hundredths < 0) number.Append('-');
  const int32_t magnitude = std::abs(hundredths);
  number.AppendNumber(magnitude / 100);
  number.Append('.');
  number.Append(static_cast<char>('0' + magnitude % 100 / 10));
  number.Append(static_cast<char>('0' + magnitude % 10));
  for (int16_t pad = number.size(); pad < 6; ++pad) text.Append(' ');
  text.Append(number.view());
}

// The move when neither the book nor the search has one: the side to move has only a castling
// or an en-passant capture, which the search never lists. They become the move list.
Move ChooseSpecialMove() {
  const SpecialMoveList special = ListSpecialMoves();
  RootMoveCount = special.Count;
  for (int16_t k = 1; k <= special.Count; ++k) RootMoves[k] = special.Moves[k - 1];
  ScoreText.Clear();
  return RootMoves[1];
}

Move ChooseSearchedMove(bool white) {
  Move move;
  ProgressHook = DrawProgressLine;
  const int16_t score = RootSearch(white, move);
  LastSearchScore = score;
  ScoreText = FormatScoreText(score, white);
  return move;
}

Move ChooseMove(bool white) {
  Move move;
  if (BookActive && BookMove(white, move)) return move;
  move = RootMoveCount == 0 ? ChooseSpecialMove() : ChooseSearchedMove(white);
  LeaveBook();
  return move;
}

// The move is flashed on its two squares before it is made on the screen.
void ShowComputerMove(const Move& move) {
  const DisplaySquare from = ToDisplay(move.FromFile, move.FromRank);
  const DisplaySquare to = ToDisplay(move.ToFile, move.ToRank);
  const GameMoveEffects effects = MakeRecordedMove(move);
  Beep(281, 200);
  MarkSquare(from.Column, from.Row);
  Delay(300);
  MarkSquare(to.Column, to.Row);
  Delay(400);
  DrawMadeMove(move, effects);
}

void RememberTarget(const Move& move) {
  const int16_t slot = static_cast<int16_t>(MoveNumber % 4 + 1);
  RecentToFile[slot] = move.ToFile;
  RecentToRank[slot] = move.ToRank;
}

void ShowScoreLine() {
  if (!ShowScore) return;
  if (RootMoveCount == 1) ScoreText.Clear();
  if (!BookActive) {
    LegalMovesText.Clear();
    if (RootMoveCount == 1) {
      LegalMovesText.Append("Only legal move");
    } else {
      LegalMovesText.Append(" (");
      LegalMovesText.AppendNumber(RootMoveCount);
      LegalMovesText.Append(" legal moves)");
    }
    ScoreText.Append(LegalMovesText.view());
  }
  DrawText(ScoreLineX, ScoreLineY, ScoreText.view(), ScoreColour);
}

}  // namespace

FixedText<104> FormatScoreText(int16_t score, bool computerIsWhite) {
  FixedText<104> text;
  const int32_t own = computerIsWhite ? score : -static_cast<int32_t>(score);
  if (std::abs(static_cast<int32_t>(score)) < 29650) {
    AppendPawns(text, own);
  } else {
    const int16_t n = HundredthsRoundedToEven(score);
    text.Append(MateText(static_cast<int16_t>(computerIsWhite ? n : -n)));
  }
  return text;
}

void DrawProgressLine(ProgressStep step, std::string_view text) {
  switch (step) {
    case ProgressStep::Start:
      SetTextStyle(0, 0, 2);
      break;
    case ProgressStep::Show:
      ReplaceText(ScoreLineX, ScoreLineY, ThinkingText, text, ScoreColour);
      break;
    case ProgressStep::End:
      EraseText(ScoreLineX, ScoreLineY, ThinkingText.view());
      break;
  }
}

void EraseScoreLine() {
  SetTextStyle(0, 0, 2);
  EraseText(ScoreLineX, ScoreLineY, ScoreText.view());
}

void ComputerTurn() {
  EraseScoreLine();
  const bool white = WhiteToMove;
  const Move move = ChooseMove(white);
  ShowComputerMove(move);
  ShowMoveLine(move, white);
  RememberTarget(move);
  ShowScoreLine();
}
