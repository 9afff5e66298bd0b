#include <benchmark/benchmark.h>

#include "display/board_drawing.h"
#include "model/game_state.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "platform/graphics/graphics.h"

namespace {

// The scripted backend's cleared screen takes drawing as it is.
void StartScreen() {
  scripted::Use();
  ResetGameState();
  ResetSettings();
}

// The frame, 64 squares of 55 lines and the 32 figures of the initial position.
void BM_DrawBoard(benchmark::State& state) {
  StartScreen();
  for (auto _ : state) DrawBoard();
  benchmark::DoNotOptimize(GetPixel(30, 30));
}
BENCHMARK(BM_DrawBoard);

// One square with a piece: what a move redraws twice.
void BM_DrawSquareWithKnight(benchmark::State& state) {
  StartScreen();
  for (auto _ : state) DrawSquare(2, 1);
  benchmark::DoNotOptimize(GetPixel(80, 420));
}
BENCHMARK(BM_DrawSquareWithKnight);

}  // namespace
