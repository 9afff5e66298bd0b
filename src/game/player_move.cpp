#include "game/player_move.h"

#include "display/board_drawing.h"
#include "engine/legality.h"
#include "game/board_view.h"
#include "game/clock.h"
#include "game/game_record.h"
#include "game/key_wait.h"
#include "game/status_line.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen_text.h"

namespace {

constexpr int16_t kMessageX = 480;
constexpr int16_t kMessageY = 250;
constexpr const char* kIllegal = " ILLEGAL!";

// Moves the cursor frame until Enter; false when Esc ends the choice (only if `escapable`).
bool ChooseSquare(DisplaySquare& cursor, bool escapable) {
  for (;;) {
    DrawCursorFrame(cursor.Column, cursor.Row, ega::Yellow);
    LastKey = AwaitKeyWithPlayerClock();
    DrawCursorFrame(cursor.Column, cursor.Row, SquareColour(cursor.Column, cursor.Row));
    if (escapable && LastKey == KeyEsc) return false;
    MoveCursorByKey(LastKey, cursor);
    if (LastKey == KeyEnter) return true;
  }
}

void RefuseMove(const Move& move) {
  DrawSquare(move.ToFile, move.ToRank);
  DrawSquare(move.FromFile, move.FromRank);
  SetTextStyle(0, 0, 2);
  DrawText(kMessageX, kMessageY, kIllegal, ega::Yellow);
  Beep(181, 250);
}

struct PromotionChoice {
  int16_t LetterY;
  const char* Letter;
  const char* Word;
};
constexpr PromotionChoice kPromotionChoices[] = {{145, "Q-", "  Queen"},
                                                 {175, "R-", "  Rook"},
                                                 {205, "B-", "  Bishop"},
                                                 {235, "N-", "  Knight"}};

void DrawPromotionChoices(int16_t letterColour, int16_t wordColour) {
  SetTextStyle(0, 0, 2);
  for (const PromotionChoice& choice : kPromotionChoices)
    DrawText(490, choice.LetterY, choice.Letter, letterColour);
  SetTextStyle(0, 0, 1);
  for (const PromotionChoice& choice : kPromotionChoices)
    DrawText(505, static_cast<int16_t>(choice.LetterY + 2), choice.Word, wordColour);
}

// The kind the pawn becomes, asked with plain key reads: no clock runs meanwhile.
PieceCode ChoosePromotionKind() {
  DrawPromotionChoices(ega::LightCyan, ega::LightGray);
  PieceCode kind = Empty;
  while (kind == Empty) {
    LastKey = AwaitKey();
    switch (LastKey | 0x20) {
      case 'q':
        kind = Queen;
        break;
      case 'r':
        kind = Rook;
        break;
      case 'b':
        kind = Bishop;
        break;
      case 'n':
        kind = Knight;
        break;
      default:
        break;
    }
  }
  DrawPromotionChoices(ega::Black, ega::Black);
  SetTextStyle(0, 0, 2);
  return kind;
}

void MakePlayerMove(const Move& move) {
  const bool white = WhiteToMove;
  const PieceCode kind = MovePromotes(move) ? ChoosePromotionKind() : PieceCode{Queen};
  const GameMoveEffects effects = MakeRecordedMove(move, kind);
  // The clocks start with White's first move.
  if (white && MoveNumber == 1) ZeroClocks();
  DrawMadeMove(move, effects);
  ShowMoveLine(move, white);
  const DisplaySquare to = ToDisplay(move.ToFile, move.ToRank);
  CursorColumn = to.Column;
  CursorRow = to.Row;
}

}  // namespace

void EnterPlayerMove() {
  for (;;) {
    DisplaySquare piece{CursorColumn, CursorRow};
    if (!ChooseSquare(piece, true)) break;
    SetTextStyle(0, 0, 2);
    EraseText(kMessageX, kMessageY, kIllegal);
    DrawPickFrame(piece.Column, piece.Row);
    DisplaySquare destination = piece;
    ChooseSquare(destination, false);
    const Move move = MoveBetween(piece, destination);
    if (IsLegalMove(move)) {
      MakePlayerMove(move);
      break;
    }
    RefuseMove(move);
  }
  SetTextStyle(0, 0, 2);
  EraseText(kMessageX, kMessageY, kIllegal);
  UpdateClock(true);
}
