// varn3-pictures OUTDIR: writes PNGs of the screen to look at: the initial position from both
// sides, each kind of figure enlarged in both colours on both square colours, and a moment of
// the title screen.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "display/board_drawing.h"
#include "display/figures.h"
#include "display/square_origin.h"
#include "display/title_screen.h"
#include "model/game_state.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "platform/graphics/graphics.h"

namespace {

using FigureProcedure = void (*)(int16_t column, int16_t row);

struct Kind {
  const char* name;
  FigureProcedure white;
  FigureProcedure black;
};

constexpr Kind Kinds[] = {
    {"king", DrawWhiteKing, DrawBlackKing},       {"queen", DrawWhiteQueen, DrawBlackQueen},
    {"rook", DrawWhiteRook, DrawBlackRook},       {"bishop", DrawWhiteBishop, DrawBlackBishop},
    {"knight", DrawWhiteKnight, DrawBlackKnight}, {"pawn", DrawWhitePawn, DrawBlackPawn},
};

constexpr int Zoom = 4;

bool Save(const std::string& directory, const char* name) {
  const std::string path = directory + "/" + name + ".png";
  if (SaveScreenPng(path.c_str())) {
    std::printf("%s\n", path.c_str());
    return true;
  }
  std::fprintf(stderr, "varn3-pictures: cannot write %s\n", path.c_str());
  return false;
}

void StartScreen() {
  scripted::Use();
  int16_t driver = 0;
  int16_t mode = 0;
  RegisterBGIdriver(EgaVgaDriver);
  InitGraph(driver, mode, "");
}

bool SaveBoards(const std::string& directory) {
  ResetGameState();
  ResetSettings();
  DrawBoard();
  if (!Save(directory, "board_white")) return false;
  ClearDevice();
  WhiteAtBottom = false;
  DrawBoard();
  return Save(directory, "board_black");
}

// White on dark and on light in the top row, Black below, four times enlarged; each square is
// first drawn at its true size in column 1, where it stays to compare.
bool SaveFigures(const std::string& directory, const Kind& kind) {
  ClearDevice();
  for (int16_t cell = 0; cell < 4; ++cell) {
    const int16_t row = cell + 1;  // dark, light, dark, light
    PaintSquare(1, row);
    (cell < 2 ? kind.white : kind.black)(1, row);
    const PixelPoint corner = SquareOrigin(1, row);
    const int originX = 100 + (cell % 2) * SquareSize * Zoom;
    const int originY = 20 + (cell / 2) * SquareSize * Zoom;
    for (int y = 0; y < SquareSize * Zoom; ++y) {
      for (int x = 0; x < SquareSize * Zoom; ++x) {
        PutPixel(originX + x, originY + y, GetPixel(corner.x + x / Zoom, corner.y + y / Zoom));
      }
    }
  }
  return Save(directory, (std::string("figures_") + kind.name).c_str());
}

bool SaveTitle(const std::string& directory) {
  ClearDevice();
  scripted::PushKeyAt(scripted::Now() + 12000, ' ');
  ShowTitleScreen();
  return Save(directory, "title");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: varn3-pictures OUTDIR\n");
    return 2;
  }
  const std::string directory = argv[1];
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  StartScreen();
  bool saved = SaveBoards(directory);
  for (const Kind& kind : Kinds) saved = saved && SaveFigures(directory, kind);
  saved = saved && SaveTitle(directory);
  return saved ? 0 : 1;
}
