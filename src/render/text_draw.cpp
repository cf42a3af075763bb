/*
 * Measures, wraps and draws text in the game's glyph-sheet fonts or in the system font. A text
 * block is wrapped with the same width function that later places its lines, and each line then
 * goes through the single-line drawing, which cuts glyphs out of the sheets one by one. Font
 * numbers are made valid at the drawing entry points; the measuring functions take them as they
 * come.
 */
#include "render/text_draw.h"

#include "game/engine.h"
#include "render/measure_text.h"
#include "render/render_state.h"
#include "render/scene_colour.h"
#include "render/scene_images.h"
#include "util/utf8.h"

namespace qm {

namespace {

constexpr int kFirstGlyph = 32;
constexpr int kBlockLines = 20;

// The canvas image of a glyph sheet: fonts keep the store index of each sheet.
int sheetImage(const Engine& engine, const Rfont& font, int sheet) {
    const Rimg* record = drawableImage(engine.images, font.images[sheet]);
    return record ? record->id : -1;
}

}  // namespace

Argb textColour(int32_t colour, int alpha) {
    // Red sits in the lowest byte, so 0x0000FF is pure red, the reverse of the 0xRRGGBB colours.
    return makeArgb(alpha, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

int drawableFont(int font) {
    return font < 1 || font > kSystemFont ? 1 : font;
}

int textWidth(const Engine& engine, std::string_view text, int font) {
    if (font == kSystemFont) {
        const Canvas& canvas = *engine.canvas;  // measures only
        return static_cast<int>(roundHalfEven(canvas.systemTextWidth(std::string(text))));
    }
    return MeasureText(engine.world, text, font);
}

int fontCellHeight(const Engine& engine, int font) {
    if (font == kSystemFont) return engine.frame.SystemFontLineHeight;
    return engine.world.fonts.get(font).patheight;
}

void DrawTextLine(const Engine& engine, const Drawing& out, std::string_view text, int32_t colour,
                  int font, int align, int alpha, double y, double x) {
    font = drawableFont(font);
    const Argb argb = textColour(colour, alpha);
    Canvas& canvas = out.canvas;
    if (font == kSystemFont) {
        canvas.systemTextOut(std::string(text), static_cast<float>(x), static_cast<float>(y), argb);
        return;
    }
    const Rfont& f = engine.world.fonts.get(font);
    const int width = MeasureText(f, text);
    if (align == 2) x -= width;
    // Integer division, so a text of odd width starts on a whole-pixel offset.
    if (align == 1) x -= width / 2;
    const int cellsPerSheet = f.rowcount * f.colcount;
    for (std::size_t pos = 0; pos < text.size();) {
        // This call also moves pos on to the next character; the loop has no other step.
        const int glyph = GlyphCode(f.charsetname, nextUtf8Character(text, pos)) & 0xFF;
        const int cell = glyph - kFirstGlyph;
        if (cell >= 0 && cellsPerSheet > 0) {
            // Sheets count from 1, cells within a sheet from 0, and rowcount is the number of
            // cells across. With 10 across and 3 down, glyph 65 is cell 33: sheet 2, fourth cell
            // of the top row.
            const int sheet = cell / cellsPerSheet + 1;
            const int inSheet = cell % cellsPerSheet;
            // The width tables start at entry 1 for glyph 32. This one gives the width drawn;
            // charwidths gives the advance.
            const int drawn = f.charwidths2[glyph - 31];
            const Quad texels =
                rectQuad(static_cast<float>(inSheet % f.rowcount * f.patwidth + 1),
                         static_cast<float>(inSheet / f.rowcount * f.patheight),
                         static_cast<float>(drawn), static_cast<float>(f.patheight));
            const int image = sheetImage(engine, f, sheet);
            if (image >= 0) {
                canvas.texMap(image, texels,
                              rectQuad(static_cast<float>(x), static_cast<float>(y),
                                       static_cast<float>(drawn), static_cast<float>(f.patheight)),
                              allCorners(argb), BlendEffect::Normal);
            }
        }
        x += f.charwidths[glyph - 31] + f.spacing;
    }
}

std::vector<std::string> wrapTextBlock(const Engine& engine, std::string_view text, int font) {
    const int limit = engine.world.globals.GameWidth / 3;
    // Starts with one line, so an empty text still returns a single empty one.
    std::vector<std::string> lines(1);
    bool breakDue = false;
    for (char c : text) {
        // The break waits for the next character, so a text ending in a blank gets no empty last
        // line.
        if (breakDue && static_cast<int>(lines.size()) < kBlockLines) lines.emplace_back();
        breakDue = false;
        lines.back() += c;
        // Lines break only after a blank, so a long word can pass the limit, and the bytes of a
        // UTF-8 character stay together.
        if (c == ' ' && textWidth(engine, lines.back(), font) > limit) breakDue = true;
    }
    return lines;
}

void DrawTextBlock(const Engine& engine, const Drawing& out, std::string_view text, int x, int y,
                   std::string_view alignment, int fadeTime, int font, int32_t colour) {
    font = drawableFont(font);
    const int width = engine.world.globals.GameWidth;
    const int height = engine.world.globals.GameHeight;
    if (engine.effects.flip) y = height - y;
    if (engine.effects.mirror) x = width - x;

    int alpha = 255;
    const int fading = font == kSystemFont ? 0 : engine.world.fonts.get(font).fading;
    // With a fade length of 20 and fadeTime 5 the alpha is 64. A length below 1, and the system
    // font, draw at full opacity.
    if (fading >= 1) alpha = static_cast<int>(clampByte(roundHalfEven(255.0 / fading * fadeTime)));

    const std::vector<std::string> lines = wrapTextBlock(engine, text, font);
    const int n = static_cast<int>(lines.size());
    // Lines sit closer than their cell height: a cell of 20 gives a step of 16.
    const int d = static_cast<int>(roundHalfEven(fontCellHeight(engine, font) * 0.8));
    // Three lines with step 16 and y = 30 move down to 48, so the first starts at 0. The bottom
    // check comes second and wins: a block taller than the screen loses its top lines.
    if (y - n * d < 0) y = n * d;
    if (y > height) y = height;

    for (int j = 1; j <= n; ++j) {
        const std::string& line = lines[j - 1];
        const int w = textWidth(engine, line, font);
        int left;
        if (alignment == "left") {
            left = x + w > width ? width - w : x;
        } else if (alignment == "right") {
            left = x - w < 0 ? 0 : x - w;
        } else {
            int g = x;
            if (g - w / 2 < 0) g = w / 2;
            // Checked after the left edge, so a line wider than the screen keeps its end visible.
            if (g + w / 2 > width) g = width - w / 2;
            left = g - w / 2;
        }
        DrawTextLine(engine, out, line, colour, font, 0, alpha, y - d * (n - j + 1), left);
    }
}

}  // namespace qm
