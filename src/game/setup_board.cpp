#include "game/setup_board.h"

#include <cstdlib>

#include "book/book.h"
#include "display/board_drawing.h"
#include "engine/root_search.h"
#include "game/board_view.h"
#include "game/clock.h"
#include "game/computer_turn.h"
#include "game/game_record.h"
#include "game/key_wait.h"
#include "game/player_move.h"
#include "model/game_state.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen_text.h"

namespace {

struct EditorText {
  int16_t X;
  int16_t Y;
  const char* Text;
};
constexpr EditorText kEditorTexts[] = {
    {490, 135, "ARROWS = Move"},
    {470, 300, "SPACE = Empty square"},
    {560, 175, "TAB ="},
    {560, 195, "Choose"},
    {560, 207, "piece"},
    {475, 250, "W/B = Piece colour"},
    {470, 270, "ENTER = Place piece"},
    {490, 330, "ESC = COMPLETE!"},
};
constexpr const char* kSideQuestion = "SIDE TO MOVE (B/W)?";

void DrawEditorPanel(int16_t frameColour, int16_t textColour) {
  SetTextStyle(0, 0, 1);
  SetColor(frameColour);
  Line(465, 120, 635, 120);
  Line(465, 350, 635, 350);
  Line(465, 120, 465, 350);
  Line(635, 120, 635, 350);
  for (const EditorText& text : kEditorTexts) DrawText(text.X, text.Y, text.Text, textColour);
}

void StartNewGame() {
  CursorRow = 2;
  CursorColumn = TurnedWithBoard(5);  // on the user's king pawn
  LastSearchScore = 0;
  ResetGameState();
  ScoreText.Assign(" Book");
  LegalMovesText.Assign(" ");
  DrawBoard();
  ShuffleBook();
  BookActive = true;
}

// While the editor runs, the piece that Enter places stands in the piece box's cell.
PieceCode& SelectedPiece() {
  return Board[PieceBoxFile][PieceBoxRank];
}

void DrawPieceBox() {
  DrawSquare(PieceBoxFile, PieceBoxRank);
}

// King, Queen, Rook, Bishop, Knight, Pawn, King again, keeping the colour.
PieceCode NextKind(PieceCode piece) {
  const PieceCode kind = static_cast<PieceCode>(std::abs(piece) % Pawn + 1);
  return static_cast<PieceCode>(piece < 0 ? -kind : kind);
}

void HandleEditorKey(uint8_t key, DisplaySquare& cursor) {
  MoveCursorByKey(key, cursor);
  PieceCode& selected = SelectedPiece();
  switch (key) {
    case 'W':
    case 'w':
      selected = static_cast<PieceCode>(std::abs(selected));
      DrawPieceBox();
      break;
    case 'B':
    case 'b':
      selected = static_cast<PieceCode>(-std::abs(selected));
      DrawPieceBox();
      break;
    case KeyEnter:
      Board[cursor.Column][cursor.Row] = selected;
      break;
    case KeyTab:
      selected = NextKind(selected);
      DrawPieceBox();
      break;
    case KeySpace:
      Board[cursor.Column][cursor.Row] = Empty;
      break;
    default:
      break;
  }
  DrawSquare(cursor.Column, cursor.Row);
}

// The editor works with White at the bottom, so display and board coordinates agree.
void EditSquares() {
  DisplaySquare cursor{1, 8};
  do {
    DrawCursorFrame(cursor.Column, cursor.Row, ega::Yellow);
    LastKey = AwaitKey();
    DrawCursorFrame(cursor.Column, cursor.Row, SquareColour(cursor.Column, cursor.Row));
    HandleEditorKey(LastKey, cursor);
  } while (LastKey != KeyEsc);
}

bool AskWhiteToMove() {
  SetTextStyle(0, 0, 1);
  DrawText(460, 200, kSideQuestion, ega::Yellow);
  do LastKey = AwaitKey();
  while (LastKey != 'B' && LastKey != 'W' && LastKey != 'b' && LastKey != 'w');
  EraseText(460, 200, kSideQuestion);
  return LastKey == 'W' || LastKey == 'w';
}

void EditPosition() {
  CursorRow = 4;
  CursorColumn = 4;
  LastSearchScore = 0;
  WhiteDoubleStepFile = BlackDoubleStepFile = 0;
  MoveNumber = 0;
  BookActive = false;
  SelectedPiece() = King;
  if (!WhiteAtBottom) {
    WhiteAtBottom = true;
    DrawBoard();
  }
  DrawPieceBox();
  for (int slot = 1; slot <= 4; ++slot) RecentToFile[slot] = RecentToRank[slot] = 0;
  DrawEditorPanel(ega::Yellow, ega::White);
  EditSquares();
  SelectedPiece() = OffBoard;
  ClearPieceBox();
  DrawEditorPanel(ega::Black, ega::Black);
  WhiteToMove = AskWhiteToMove();
  PlayerIsWhite = WhiteToMove;
  if (!WhiteToMove) {
    WhiteAtBottom = false;
    DrawBoard();
    MoveNumber = 1;  // Black's move is written as move 1, White's next as move 2
  }
}

}  // namespace

void SetupBoard(bool edit) {
  StartRecordedGame();
  TimeCredit = 0;
  SetupGame = edit;
  EraseClocks();
  if (edit)
    EditPosition();
  else
    StartNewGame();
  ZeroClocks();
  SetTextStyle(0, 0, 2);
}
