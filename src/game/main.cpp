#include "engine/clock_seam.h"
#include "game/clock.h"
#include "game/program.h"
#include "platform/window_backend.h"

int main() {
  UseWindowBackend();
  UpdateClockHook = UpdateClock;
  return RunProgram();
}
