#pragma once

#include <string_view>

#include "platform/fixed_text.h"
#include "platform/graphics/graphics.h"

// Screen text is never cleared with a filled area: a text is erased by drawing it again at the
// same place and size in black, which works because text sets only the glyph pixels. So
// each owner of a text line keeps the text it last drew.
inline void EraseText(int16_t x, int16_t y, std::string_view text) {
  SetColor(ega::Black);
  OutTextXY(x, y, text);
}

inline void DrawText(int16_t x, int16_t y, std::string_view text, int16_t colour) {
  SetColor(colour);
  OutTextXY(x, y, text);
}

// Erases what `owner` shows at (x, y), makes `text` its new content and draws it in `colour`.
template <int Capacity>
void ReplaceText(int16_t x, int16_t y, FixedText<Capacity>& owner, std::string_view text,
                 int16_t colour) {
  EraseText(x, y, owner.view());
  owner.Assign(text);
  DrawText(x, y, owner.view(), colour);
}
