#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "../screen_fixture.h"
#include "platform/graphics/graphics.h"
#include "test_picture.h"

namespace {

using Png = ScreenTest;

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
