#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <utility>

#include "platform/graphics/framebuffer.h"
#include "platform/graphics/graphics.h"

namespace {

struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  FILE* file = nullptr;

  ~PngWriter() {
    png_destroy_write_struct(&png, &info);
    if (file) std::fclose(file);
  }
};

}  // namespace

bool SaveScreenPng(const char* path) {
  PngWriter writer;
  writer.file = std::fopen(path, "wb");
  if (!writer.file) return false;
  writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!writer.png) return false;
  writer.info = png_create_info_struct(writer.png);
  if (!writer.info) return false;
  static png_byte row[ScreenWidth * 3];
  if (setjmp(png_jmpbuf(writer.png))) return false;
  png_init_io(writer.png, writer.file);
  png_set_IHDR(writer.png, writer.info, ScreenWidth, ScreenHeight, 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(writer.png, writer.info);
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      const Rgb colour = Palette[Framebuffer[y][x] & 15];
      row[3 * x] = colour.red;
      row[3 * x + 1] = colour.green;
      row[3 * x + 2] = colour.blue;
    }
    png_write_row(writer.png, row);
  }
  png_write_end(writer.png, nullptr);
  return std::fclose(std::exchange(writer.file, nullptr)) == 0;
}
