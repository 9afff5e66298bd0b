#include "game/game_loop.h"

#include "display/board_drawing.h"
#include "engine/legality.h"
#include "game/board_view.h"
#include "game/clock.h"
#include "game/computer_turn.h"
#include "game/game_record.h"
#include "game/key_wait.h"
#include "game/menu.h"
#include "game/player_move.h"
#include "game/rectangle.h"
#include "game/setup_board.h"
#include "game/status_line.h"
#include "model/clocks.h"
#include "model/game_move.h"
#include "model/levels.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen_text.h"
#include "platform/keys/keyboard.h"
#include "platform/timer.h"

namespace {

constexpr int16_t kEndMessageX = 480;
constexpr int16_t kEndMessageY = 215;

// The two rectangles between a box's outer and inner outline.
void DrawTurnMarker(int16_t top, int16_t colour) {
  SetColor(colour);
  DrawRectangle(474, top, 636, static_cast<int16_t>(top + 62));
  DrawRectangle(475, static_cast<int16_t>(top + 1), 635, static_cast<int16_t>(top + 61));
}

// The user's turn: a move, or the menu; true when the menu was opened.
bool PlayUserTurn() {
  if (MoveNumber == 1 && !PlayerIsWhite) PlayerMinutes = PlayerSeconds = 0;
  if (MoveNumber == 0) {
    RunLegalityTest(70);
    ZeroClocks();
  }
  ShowTurnMarkers(ega::Black, ega::Green);
  LastKey = 'a';
  GetTime(ClockReading);
  if (KeyPressed()) LastKey = ReadKey();  // typed ahead: only Esc counts
  bool menuOpened = LastKey == KeyEsc;
  if (!menuOpened) {
    EnterPlayerMove();
    menuOpened = LastKey == KeyEsc;
  }
  if (menuOpened) RunMenu();
  if (QuitRequested) return menuOpened;
  UpdateClock(true);
  GetTime(ClockReading);
  return menuOpened;
}

void PlayComputerTurn() {
  ShowTurnMarkers(ega::Red, ega::Black);
  if (MoveNumber == 0) {
    ComputerMinutes = ComputerSeconds = 0;
    GetTime(ClockReading);
    UpdateClock(false);
  }
  ComputerTurn();
  UpdateClock(false);
}

// No legal move: mate when the side that has just moved could take the king, else stalemate.
void AnnounceEndOfGame() {
  Stalemate = !IsMate();
  EndRecordedGame(Stalemate     ? GameResult::Draw
                  : WhiteToMove ? GameResult::BlackWins
                                : GameResult::WhiteWins);
  Beep(341, 350);
  const char* message = Stalemate ? "Stalemate" : "  Mate";
  SetTextStyle(0, 0, 2);
  DrawText(kEndMessageX, kEndMessageY, message, ega::Yellow);
  LastKey = AwaitKey();
  EraseScoreLine();
  EraseText(kEndMessageX, kEndMessageY, message);
  SetupBoard(false);  // the user keeps the colours and the orientation
  ShowLevelLine();
}

void TurnBoardForWatcher() {
  PlayerIsWhite = !PlayerIsWhite;
  WhiteAtBottom = !WhiteAtBottom;
  DrawBoard();
}

void PlayPass() {
  bool menuOpened = false;
  if (WhiteToMove == PlayerIsWhite) {
    menuOpened = PlayUserTurn();
    if (QuitRequested) return;
  } else if (!WatcherMode) {
    PlayComputerTurn();
  }
  // This also lists the moves of a position the menu has set up.
  AfterMoveTest();
  // A menu that leaves watcher mode on ends the pass here: the board turns after moves only.
  if (menuOpened && WatcherMode) return;
  CheckLossOnTime(true);
  CheckLossOnTime(false);
  if (WatcherMode) TurnBoardForWatcher();
}

}  // namespace

void AfterMoveTest() {
  ExpireDoubleStep();
  RunLegalityTest(77);
  // The search never lists castling or en passant; a side that has one of them can still move.
  if (HasNoLegalMove())
    AnnounceEndOfGame();
  else
    SaveRecordedGame();
}

void CheckLossOnTime(bool player) {
  if (!GameTimeUsedUp(Level, player ? PlayerMinutes : ComputerMinutes)) return;
  RecordLossOnTime(player);
  constexpr const char* kMessage = "Lost on time";
  const int16_t y = player ? 431 : 100;
  SetTextStyle(0, 0, 2);
  DrawText(447, y, kMessage, ega::Yellow);
  Beep(223, 350);
  LastKey = AwaitKey();
  EraseText(447, y, kMessage);
  RunMenu();
  // The menu may have set up a new position; its moves must be listed before anyone moves.
  if (!QuitRequested) AfterMoveTest();
}

void ShowTurnMarkers(int16_t computerColour, int16_t playerColour) {
  DrawTurnMarker(29, computerColour);
  DrawTurnMarker(359, playerColour);
}

void RunGameLoop() {
  do PlayPass();
  while (!QuitRequested);
}
