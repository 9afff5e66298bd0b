// varn3-screenshot FILE.png: the program's screen in a game, for the software centres. The
// program runs on the scripted backend, a user at its keyboard playing 1.e4 and 2.Nf3 against
// the book; the screen is saved when the third move is to be entered, and the user quits.
#include <cstdio>

#include "engine/search_thread.h"
#include "game/clock.h"
#include "game/program.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "platform/graphics/graphics.h"
#include "platform/keys/keyboard.h"

namespace {

void Arrows(uint8_t scanCode, int times) {
  for (int i = 0; i < times; ++i) scripted::PushArrow(scanCode);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: varn3-screenshot FILE.png\n");
    return 2;
  }
  scripted::Use();
  UpdateClockHook = UpdateClock;
  scripted::PushKey(KeySpace);  // waiting when the title screen starts: it ends at once
  // Each wait with no key queued is the user's next step.
  int step = 1;
  bool saved = false;
  scripted::SetKeyWaitHandler([&] {
    switch (step++) {
      case 1:  // e2-e4, from the cursor's start on e2
        scripted::PushKey(KeyEnter);
        Arrows(KeyUp, 2);
        scripted::PushKey(KeyEnter);
        break;
      case 2:  // g1-f3, from the cursor on e4
        Arrows(KeyRight, 2);
        Arrows(KeyDown, 3);
        scripted::PushKey(KeyEnter);
        Arrows(KeyLeft, 1);
        Arrows(KeyUp, 2);
        scripted::PushKey(KeyEnter);
        break;
      case 3:
        saved = SaveScreenPng(argv[1]);
        scripted::PushKey(KeyEsc);
        scripted::PushKey('q');
        break;
      default:  // the exit notice
        scripted::PushKey(KeySpace);
    }
  });
  scripted::SetAdvancePerReading(50);
  RunProgram();
  if (saved) return 0;
  std::fprintf(stderr, "varn3-screenshot: cannot write %s\n", argv[1]);
  return 1;
}
