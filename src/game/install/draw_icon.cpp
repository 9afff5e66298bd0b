// varn3-icon SIZE FILE.png: the program's icon, drawn with its own figures: a White knight on a
// dark square, scaled to fill a SIZE x SIZE PNG but for a clear margin. Each pixel is the mean of
// 4 x 4 samples of the square, so that sizes below the square's own are smoothed, not thinned.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include "display/board_drawing.h"
#include "display/figures.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics.h"

namespace {

constexpr int kMaxSize = 512;
constexpr int kSquare = 55;
constexpr int kSamples = 4;
// The square at display column 1, row 7, a dark one.
constexpr int kSquareX = 3;
constexpr int kSquareY = 58;

png_byte Image[kMaxSize][kMaxSize * 4];

void DrawIcon(int size) {
  PaintSquare(1, 7);
  DrawWhiteKnight(1, 7);
  const int figure = size * 110 / 128;  // the square's side in the icon
  const int margin = (size - figure) / 2;
  for (int y = 0; y < figure; ++y)
    for (int x = 0; x < figure; ++x) {
      int red = 0;
      int green = 0;
      int blue = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const int px = (x * kSamples + sx) * kSquare / (figure * kSamples);
          const int py = (y * kSamples + sy) * kSquare / (figure * kSamples);
          const Rgb colour = Palette[GetPixel(kSquareX + px, kSquareY + py) & 15];
          red += colour.red;
          green += colour.green;
          blue += colour.blue;
        }
      constexpr int kCount = kSamples * kSamples;
      png_byte* pixel = &Image[margin + y][4 * (margin + x)];
      pixel[0] = static_cast<png_byte>((red + kCount / 2) / kCount);
      pixel[1] = static_cast<png_byte>((green + kCount / 2) / kCount);
      pixel[2] = static_cast<png_byte>((blue + kCount / 2) / kCount);
      pixel[3] = 255;  // the margin stays transparent
    }
}

bool WritePng(const char* path, int size) {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool written = false;
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y) png_write_row(png, Image[y]);
    png_write_end(png, nullptr);
    written = true;
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 16 || size > kMaxSize) {
    std::fprintf(stderr, "usage: varn3-icon SIZE FILE.png (SIZE 16 to %d)\n", kMaxSize);
    return 2;
  }
  int16_t driver = 0;
  int16_t mode = 0;
  if (RegisterBGIdriver(EgaVgaDriver) < 0) return 1;
  InitGraph(driver, mode, "");
  if (GraphResult() != 0) return 1;
  SetLineStyle(0, 0, 1);
  DrawIcon(size);
  CloseGraph();
  if (WritePng(argv[2], size)) return 0;
  std::fprintf(stderr, "varn3-icon: cannot write %s\n", argv[2]);
  return 1;
}
