#pragma once

#include <cstdint>

// The program's 8 x 8 font for printable ASCII. Row 0 is the top; bit 7 of a row is the
// leftmost pixel. Capitals and digits stand on rows 0..6, descenders reach row 7.
constexpr int FirstGlyph = 32;
constexpr int LastGlyph = 126;

// The eight rows of a character; a blank cell for characters outside the font.
const uint8_t* GlyphRows(char c);
