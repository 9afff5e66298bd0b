#include "game/program.h"
#include "platform/backends/window/window_backend.h"

int main() {
  return RunProgram();
}
