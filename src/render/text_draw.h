#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/canvas.h"

namespace qm {

struct Drawing;
struct Engine;

inline constexpr int kSystemFont = 100;

// A text colour as the game gives it (red + green x 256 + blue x 65536) with an opacity, as
// the canvas draws it.
Argb textColour(int32_t colour, int alpha);

// Font numbers outside 1..100 draw with font 1.
int drawableFont(int font);

// The width in pixels of a text in a font: the game font's glyph advances, or the system
// font's measured width (font 100), rounded.
int textWidth(const Engine& engine, std::string_view text, int font);

// The line height of a font: its glyph cell height, or the system font's line height.
int fontCellHeight(const Engine& engine, int font);

// One line of text with its top-left at (x, y) (argument order y, x), colour as in
// textColour. align: 0 left, 1 centred on x, 2 ending at x; the system font draws at x
// whatever the align. A glyph whose sheet is missing draws nothing but still advances.
void DrawTextLine(const Engine& engine, const Drawing& out, std::string_view text, int32_t colour,
                  int font, int align, int alpha, double y, double x);

// Breaks a text for a text block: after a blank that makes the line wider than a third of the
// screen, the next character starts a new line. Lines keep their blanks; at most 20 lines,
// the last one taking whatever is left.
std::vector<std::string> wrapTextBlock(const Engine& engine, std::string_view text, int font);

// The speech block: the wrapped text ending at y (kept on screen), each line placed by
// `alignment` ("center", "left" or "right") about x, faded in by `fadeTime` ticks of the
// font's fade length. Flip and mirror of the screen move the anchor.
void DrawTextBlock(const Engine& engine, const Drawing& out, std::string_view text, int x, int y,
                   std::string_view alignment, int fadeTime, int font, int32_t colour);

}  // namespace qm
