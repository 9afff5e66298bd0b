#include "game/program.h"

#include <cstdlib>

#include "book/book.h"
#include "display/title_screen.h"
#include "game/game_loop.h"
#include "game/game_record.h"
#include "game/rectangle.h"
#include "game/setup_board.h"
#include "game/status_line.h"
#include "model/game_state.h"
#include "platform/console.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen_text.h"
#include "platform/keys/keyboard.h"
#include "platform/random.h"

namespace {

// The computer's box above, the user's below, each an inner and an outer outline.
void DrawScreenFrame() {
  SetColor(ega::LightGray);
  DrawRectangle(476, 31, 634, 89);
  DrawRectangle(473, 28, 637, 92);
  DrawRectangle(476, 361, 634, 419);
  DrawRectangle(473, 358, 637, 422);
  StatusLine.Clear();
  ShowLevelLine();
  DrawText(460, 370, "   Player", ega::Cyan);
  DrawText(460, 40, "  Computer", ega::Cyan);
}

}  // namespace

void GraphicsFailure(const char* name) {
  FixedText<160> line(name);
  line.Append(": ");
  line.Append(GraphErrorMsg(GraphResult()));
  ConsoleWriteLine(line.view());
  std::exit(1);
}

void StartGraphics() {
  int16_t driver = 0;
  int16_t mode = 0;
  InitGraph(driver, mode, "");
  if (GraphResult() != 0) std::exit(1);
  SetLineStyle(0, 0, 1);
  SetTextStyle(0, 0, 2);
}

int RunProgram() {
  Randomize();
  ResetSettings();
  if (RegisterBGIdriver(EgaVgaDriver) < 0) GraphicsFailure("EGA/VGA");
  StartGraphics();
  ShowTitleScreen();
  LastKey = ReadKey();
  ClearDevice();
  LoadBook();
  WatcherMode = false;
  SetupBoard(false);
  DrawScreenFrame();
  RunGameLoop();
  EndRecordedGame(GameResult::Unfinished);
  CloseGraph();
  PrintExitNotice();
  LastKey = ReadKey();
  return 0;
}
