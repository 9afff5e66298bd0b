#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/graphics.h"
#include "screen_fixture.h"

namespace {

using Png = ScreenTest;

constexpr uint32_t PaletteRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                     0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                     0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A picture with every colour, every glyph at every size, lines, circles and fills.
void DrawTestPicture() {
  for (int16_t colour = 0; colour < 16; ++colour) {
    SetColor(colour == 0 ? 15 : colour);
    for (int16_t y = 0; y < 20; ++y) Line(colour * 40, y, colour * 40 + 39, y);
  }
  char glyphs[96] = {};
  for (int code = 32; code <= 126; ++code) glyphs[code - 32] = static_cast<char>(code);
  const std::string_view all(glyphs, 95);
  SetColor(15);
  for (int16_t size = 1; size <= 3; ++size) {
    SetTextStyle(0, 0, size);
    const int perLine = 640 / (8 * size);
    int16_t y = size == 1 ? 30 : size == 2 ? 60 : 170;
    for (size_t start = 0; start < all.size(); start += perLine, y += 8 * size + 2)
      OutTextXY(0, y, all.substr(start, perLine));
  }
  SetColor(14);
  Circle(540, 400, 60);
  SetFillStyle(1, 4);
  FloodFill(540, 400, 14);
  SetColor(10);
  MoveTo(20, 460);
  LineRel(300, -100);
  LineRel(100, 100);
}

std::vector<uint32_t> ReadPng(const char* path, uint32_t& width, uint32_t& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
  width = image.width;
  height = image.height;
  std::vector<uint32_t> pixels(width * height);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = bytes[3 * i] << 16 | bytes[3 * i + 1] << 8 | bytes[3 * i + 2];
  return pixels;
}

// The picture stays beside the test binary for people to look at.
TEST_F(Png, SavedPictureHasTheScreensPixelsInThePalettesColours) {
  DrawTestPicture();
  const char* path = "platform_test_picture.png";
  ASSERT_TRUE(SaveScreenPng(path));
  uint32_t width = 0;
  uint32_t height = 0;
  const std::vector<uint32_t> pixels = ReadPng(path, width, height);
  ASSERT_EQ(width, 640u);
  ASSERT_EQ(height, 480u);
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x)
      ASSERT_EQ(pixels[y * width + x], PaletteRgb[GetPixel(x, y)]) << x << "," << y;
}

TEST_F(Png, SavingToAnUnwritablePlaceFails) {
  EXPECT_FALSE(SaveScreenPng("no/such/folder/picture.png"));
}

}  // namespace
