// Draws the program's icon with its own figures: a White knight on a dark square, doubled, in a
// 128 x 128 PNG with a clear margin.
#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "display/board_drawing.h"
#include "display/figures.h"
#include "platform/framebuffer.h"
#include "platform/graphics.h"

namespace {

constexpr int kSize = 128;
constexpr int kScale = 2;
constexpr int kMargin = (kSize - 55 * kScale) / 2;
// The square at display column 1, row 7, a dark one.
constexpr int kSquareX = 3;
constexpr int kSquareY = 58;

png_byte Image[kSize][kSize * 4];

void DrawIcon() {
  PaintSquare(1, 7);
  DrawWhiteKnight(1, 7);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      png_byte* pixel = &Image[y][4 * x];
      const int sx = (x - kMargin) / kScale;
      const int sy = (y - kMargin) / kScale;
      if (x < kMargin || y < kMargin || sx >= 55 || sy >= 55) continue;  // transparent
      const Rgb colour = Palette[GetPixel(kSquareX + sx, kSquareY + sy) & 15];
      pixel[0] = colour.red;
      pixel[1] = colour.green;
      pixel[2] = colour.blue;
      pixel[3] = 255;
    }
}

bool WritePng(const char* path) {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool written = false;
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, kSize, kSize, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (auto& row : Image) png_write_row(png, row);
    png_write_end(png, nullptr);
    written = true;
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: varn3-icon FILE.png\n");
    return 2;
  }
  int16_t driver = 0;
  int16_t mode = 0;
  if (RegisterBGIdriver(EgaVgaDriver) < 0) return 1;
  InitGraph(driver, mode, "");
  if (GraphResult() != 0) return 1;
  SetLineStyle(0, 0, 1);
  DrawIcon();
  CloseGraph();
  if (WritePng(argv[1])) return 0;
  std::fprintf(stderr, "varn3-icon: cannot write %s\n", argv[1]);
  return 1;
}
