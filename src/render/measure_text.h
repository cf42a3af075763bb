#pragma once

#include <string_view>

#include "world/font.h"

namespace qm {

struct World;

// The glyph code of one character (a Unicode code point) in the font's code page:
// "westerneurope" gives the code itself, "japanese" the code below 128 and 32 above, the
// Windows code pages their single-byte encoding (32 for a character the page lacks), any other
// name 32. Callers use the low byte of the result.
int GlyphCode(std::string_view charsetName, char32_t character);

// The width in pixels of a UTF-8 text drawn in a game font: the sum over its characters of the
// glyph's advance width plus the font's spacing.
int MeasureText(const Rfont& font, std::string_view text);

// The same for the game font with that number; a number that names no loaded font measures as
// an empty font (every width 0). The system font (100) is the canvas's to measure: callers
// hand it there instead.
int MeasureText(const World& world, std::string_view text, int fontNumber);

}  // namespace qm
