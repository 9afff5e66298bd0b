// varn3-icon SIZE FILE.png: the program's icon, drawn with its own figures: a White knight on a
// dark square, scaled to fill a SIZE x SIZE PNG but for a clear margin. Each pixel is the mean of
// 4 x 4 samples of the square, so that sizes below the square's own are smoothed, not thinned.
// varn3-icon FILE.ico: the same in the sizes Windows shows, as one icon file.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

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
  std::memset(Image, 0, sizeof Image);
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

// An icon file holds each size as a bitmap: a header, the pixels bottom row first in BGRA, and
// a transparency mask that the alpha makes redundant, left clear.
constexpr int kIconSizes[] = {16, 32, 48, 256};
constexpr int kBitmapHeader = 40;

void Put16(FILE* file, int value) {
  std::fputc(value & 0xFF, file);
  std::fputc(value >> 8 & 0xFF, file);
}
void Put32(FILE* file, int value) {
  Put16(file, value & 0xFFFF);
  Put16(file, value >> 16 & 0xFFFF);
}

int MaskBytes(int size) {
  return (size + 31) / 32 * 4 * size;
}
int BitmapBytes(int size) {
  return kBitmapHeader + size * size * 4 + MaskBytes(size);
}

bool WriteIco(const char* path) {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  constexpr int kCount = static_cast<int>(std::size(kIconSizes));
  Put16(file, 0);
  Put16(file, 1);
  Put16(file, kCount);
  int offset = 6 + 16 * kCount;
  for (const int size : kIconSizes) {
    std::fputc(size & 0xFF, file);  // 256 is written as 0
    std::fputc(size & 0xFF, file);
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, 32);
    Put32(file, BitmapBytes(size));
    Put32(file, offset);
    offset += BitmapBytes(size);
  }
  for (const int size : kIconSizes) {
    DrawIcon(size);
    Put32(file, kBitmapHeader);
    Put32(file, size);
    Put32(file, 2 * size);  // the pixels and the mask
    Put16(file, 1);
    Put16(file, 32);
    for (int i = 0; i < 6; ++i) Put32(file, 0);
    for (int y = size - 1; y >= 0; --y)
      for (int x = 0; x < size; ++x) {
        const png_byte* pixel = &Image[y][4 * x];
        const png_byte bgra[] = {pixel[2], pixel[1], pixel[0], pixel[3]};
        std::fwrite(bgra, 1, sizeof bgra, file);
      }
    for (int i = 0; i < MaskBytes(size); ++i) std::fputc(0, file);
  }
  return std::fclose(file) == 0;
}

bool EndsWith(const char* text, const char* end) {
  const size_t length = std::strlen(text);
  const size_t endLength = std::strlen(end);
  return length >= endLength && std::strcmp(text + length - endLength, end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool ico = argc == 2 && EndsWith(argv[1], ".ico");
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (!ico && (size < 16 || size > kMaxSize)) {
    std::fprintf(stderr, "usage: varn3-icon SIZE FILE.png (SIZE 16 to %d) | FILE.ico\n", kMaxSize);
    return 2;
  }
  int16_t driver = 0;
  int16_t mode = 0;
  if (RegisterBGIdriver(EgaVgaDriver) < 0) return 1;
  InitGraph(driver, mode, "");
  if (GraphResult() != 0) return 1;
  SetLineStyle(0, 0, 1);
  const char* path = ico ? argv[1] : argv[2];
  bool written = false;
  if (ico) {
    written = WriteIco(path);
  } else {
    DrawIcon(size);
    written = WritePng(path, size);
  }
  CloseGraph();
  if (written) return 0;
  std::fprintf(stderr, "varn3-icon: cannot write %s\n", path);
  return 1;
}
