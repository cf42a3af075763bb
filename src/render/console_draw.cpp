/*
 * Paints the developer console back to front: panel fill, frames, version text, log lines, then
 * the input line and its cursor. Text and cursor hang from the panel's lower edge, a third of the
 * way down the game, so the log climbs from the input strip. Scroll offset, typed text and tick
 * counter are read from the engine; nothing is kept here between frames.
 */
#include "render/console_draw.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "game/engine.h"
#include "render/render_state.h"
#include "util/numbers.h"

namespace qm {

namespace {

constexpr Argb kPanel = 0xAA006478;
constexpr CornerColours kOuterFrame = {0xFF004456, 0xFF004456, 0xFF000000, 0xFF000000};
constexpr CornerColours kInnerFrame = {0xAA000817, 0xAA000817, 0xFF000000, 0xFF000000};
constexpr CornerColours kCursor = {0xFF7799AA, 0xFF7799AA, 0xFFAAEEFF, 0xFFAAEEFF};
constexpr Argb kVersionColour = 0x88006478;
constexpr Argb kMessageColour = 0xFFBBCCDD;
constexpr Argb kTypedColour = 0xFFAAEEFF;
constexpr int kShownLines = 15;
constexpr int kLineHeight = 14;
constexpr std::string_view kMark = "\xC2\xA6";
// The version text stands where it stood when the version number was longer: it is placed by
// the width of this text.
constexpr std::string_view kVersion = "Quillmire Gameengine Version 3.1.2 (";
constexpr std::string_view kPlacedVersion = "Quillmire Gameengine Version 2.9.9P (";

// The outline from (x1, y1) to (x2, y2), each corner in its own colour (top-left, top-right,
// bottom-right, bottom-left) and each side shading from one corner's colour to the next.
void frameCorners(Canvas& canvas, float x1, float y1, float x2, float y2,
                  const CornerColours& colours) {
    const Vec2 corners[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    // The modulo closes the outline: the fourth side runs from the bottom-left corner back to the
    // first.
    for (int i = 0; i < 4; ++i) {
        const int next = (i + 1) % 4;
        canvas.line(corners[i], corners[next], colours[static_cast<std::size_t>(i)],
                    colours[static_cast<std::size_t>(next)], false);
    }
}

float width(const Canvas& canvas, std::string_view text) {
    return canvas.systemTextWidth(std::string(text));
}

// v counts back from the newest line, v = 1 being the last stored. With 20 lines and offset 0,
// entries 19 down to 5 are drawn, from bottom - 41 up to bottom - 237. An offset at or beyond the
// line count draws nothing; a negative one would index past the end.
void drawLogLines(const Engine& engine, Canvas& canvas, int bottom) {
    const auto& lines = engine.console.lines();
    const int n = static_cast<int>(lines.size());
    const int o = engine.developer.konsole.scrollpos;
    for (int v = o + 1; v <= std::min(n, o + kShownLines); ++v) {
        const std::string& line = lines[static_cast<std::size_t>(n - v)];
        const bool message = std::string_view(line).starts_with(kMark);
        const std::string shown = message ? line.substr(kMark.size()) : line;
        canvas.systemTextOut(shown, 4, static_cast<float>(bottom - (v - o) * kLineHeight - 27),
                             message ? kMessageColour : kTypedColour);
    }
}

}  // namespace

void drawConsolePanel(const Engine& engine, const Drawing& out) {
    Canvas& canvas = out.canvas;
    const int w = engine.world.globals.GameWidth;
    const int h3 = engine.world.globals.GameHeight / 3;
    const auto W = static_cast<float>(w), H3 = static_cast<float>(h3);

    canvas.fillRect(0, 0, W, H3, kPanel, BlendEffect::Normal);
    frameCorners(canvas, 0, 0, W, H3, kOuterFrame);
    frameCorners(canvas, 1, 1, W - 1, H3 - 1, kInnerFrame);
    frameCorners(canvas, 2, H3 - 24, W - 2, H3, kInnerFrame);

    const std::string device = canvas.technology() + ")";
    // Only measured, never drawn; the device text is in both strings, so their left edges agree
    // whatever its length.
    const float placed = width(canvas, std::string(kPlacedVersion) + device);
    canvas.systemTextOut(std::string(kVersion) + device, W - placed - 5, H3 - 19, kVersionColour);

    drawLogLines(engine, canvas, h3);

    const std::string& input = engine.developer.konsole.zeile;
    canvas.systemTextOut(input, 4, H3 - 21, kTypedColour);
    if (engine.tick.TickCounter >= 26) {
        // The input starts at x = 4, so tw + 6 leaves a gap of 2 pixels before the cursor.
        const auto tw = static_cast<float>(roundHalfEven(width(canvas, input)));
        frameCorners(canvas, tw + 6, H3 - 9, tw + 16, H3 - 7, kCursor);
    }
}

}  // namespace qm
