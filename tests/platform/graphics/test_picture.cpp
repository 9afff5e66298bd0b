#include "test_picture.h"

#include <string_view>

#include "platform/graphics/graphics.h"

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
