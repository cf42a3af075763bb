/*
 * Computes where the offered rows lie, as stacked text lines or as a line of item squares, and
 * maps mouse positions and row numbers back to rows and items. Row numbers are positions in
 * SceneRowTexts plus 1, not the number character a row's text begins with.
 */
#include "game/text_scene_layout.h"

#include <algorithm>
#include <string_view>

#include "game/engine.h"
#include "util/text.h"
#include "world/lookups.h"

namespace qm {

namespace {

// Line height of the choice rows: the default font's, else font 1's, at least one pixel.
int rowHeight(const Engine& engine) {
    const auto& fonts = engine.world.fonts;
    int h = fonts.get(engine.ui.DefaultFont).patheight;
    if (h < 1) h = fonts.get(1).patheight;
    return std::max(h, 1);
}

bool smallGame(const Engine& engine) {
    return engine.world.globals.GameWidth == 320;
}

}  // namespace

std::vector<TextSceneRowRect> textSceneRowRects(const Engine& engine) {
    const Rtextmode& tm = engine.world.textmode;
    const WorldGlobals& g = engine.world.globals;
    std::vector<TextSceneRowRect> rects;
    if (!tm.intextscene) return rects;
    const int count = std::clamp(tm.rowcount, 0, kTextSceneRows);
    rects.reserve(count);

    if (engine.world.settings.SceneItemStyle) {
        const int size = tm.itemsize;
        const int gap = smallGame(engine) ? 5 : 10;
        // With size 32, gap 10 and y 100, bottom is 152 and the squares' top 152 - 42 = 110; at x
        // 0 the second square starts at 52.
        const int bottom = tm.y >= 1 ? tm.y + 2 * gap + size : g.GameHeight;
        for (int k = 1; k <= count; ++k)
            rects.push_back(
                {k, (k - 1) * (size + gap) + gap + tm.x, bottom - (size + gap), size, size});
        return rects;
    }

    const int h = rowHeight(engine);
    // Three rows of height 12 at y 100 give bottom 136 and tops 100, 112 and 124.
    const int bottom = tm.y >= 1 ? tm.y + count * h : g.GameHeight;
    const int width = tm.width >= 1 ? tm.width : g.GameWidth;
    // The last offered row lies at the bottom, the first one count rows above it.
    for (int k = 1; k <= count; ++k)
        rects.push_back({k, tm.x, bottom - (count - k + 1) * h, width, h});
    return rects;
}

int textSceneRowAt(const Engine& engine, int mouseX, int mouseY) {
    for (const TextSceneRowRect& r : textSceneRowRects(engine)) {
        // The far edges are excluded, so a point on the border of two rows hits only the lower
        // one.
        if (mouseX >= r.x && mouseX < r.x + r.w && mouseY >= r.y && mouseY < r.y + r.h)
            return r.row;
    }
    return -1;
}

int textSceneRowItem(const Engine& engine, int row) {
    const Rtextmode& tm = engine.world.textmode;
    if (row < 1 || row > kTextSceneRows || row > tm.rowcount) return 0;
    const std::string& text = tm.SceneRowTexts[row - 1];
    if (text.size() < 2) return 0;
    // A row text "3lamp" looks up "lamp"; a failed lookup becomes 0.
    return std::max(findItem(engine.world, lowerAscii(std::string_view(text).substr(1))), 0);
}

}  // namespace qm
