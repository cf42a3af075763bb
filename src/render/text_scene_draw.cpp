/*
 * Draws the list of choices in a text scene from the row rectangles of the layout code. One look,
 * worked out from the settings and the scene's fade counter, is shared by all rows. The order is
 * back to front: the picture behind the list, then each row's background with its text or item
 * picture, then the frame around the whole list. A background picture replaces the row backgrounds
 * and the list frame.
 */
#include "render/text_scene_draw.h"

#include <algorithm>
#include <string_view>

#include "game/engine.h"
#include "game/text_scene_layout.h"
#include "render/image_store.h"
#include "render/render_state.h"
#include "render/scene_colour.h"
#include "render/scene_images.h"
#include "render/shapes.h"
#include "render/text_draw.h"

namespace qm {

namespace {

constexpr int32_t kHighlightLift = 0x202020;  // 32 more red, green and blue
constexpr int32_t kWhite = 0xFFFFFF;

// How the rows look this frame.
struct ChoiceLook {
    int textOpacity = 255;
    int backgroundOpacity = 255;
    BlendEffect backgroundBlend = BlendEffect::Normal;
    bool rowBackgrounds = true;
};

// The choices fade with the scene's fade counter; style 2 backs the rows at half the text's
// opacity, style 3 adds them, style 4 has none.
ChoiceLook lookOf(const Engine& engine) {
    const GameSettings& s = engine.world.settings;
    const Rtextmode& tm = engine.world.textmode;
    ChoiceLook look;
    // With a fade length of 20, a SceneFade of 5 gives 63, and style 2 then backs the rows at 31.
    // A length below 1 skips the division and keeps full opacity.
    if (s.textSceneFadeFrames >= 1)
        look.textOpacity = std::clamp(tm.SceneFade * 255 / s.textSceneFadeFrames, 0, 255);
    look.backgroundOpacity = s.choiceRowBackground == 2 ? look.textOpacity / 2 : look.textOpacity;
    look.backgroundBlend = s.choiceRowBackground == 3 ? BlendEffect::Add : BlendEffect::Normal;
    // This also turns off frame styles 1 and 2, since drawRowBack returns before reaching them.
    look.rowBackgrounds = s.choiceRowBackground != 4 && !tm.use_bgimage;
    return look;
}

// A row's background and frame (frame styles 1 and 2).
void drawRowBack(const Engine& engine, const Drawing& out, const TextSceneRowRect& r,
                 bool highlighted, const ChoiceLook& look) {
    if (!look.rowBackgrounds) return;
    const GameSettings& s = engine.world.settings;
    const float x = static_cast<float>(r.x), y = static_cast<float>(r.y);
    const float w = static_cast<float>(r.w), h = static_cast<float>(r.h);
    const uint32_t fill = highlighted ? s.choiceHighlightColour : s.choiceRowColour;
    out.canvas.fillRect(x, y, w, h, withAlpha(fill, look.backgroundOpacity), look.backgroundBlend);
    // The frame keeps full opacity while the background and text fade.
    const Argb frame = withAlpha(s.choiceFrameColour, 255);
    if (s.choiceFrameStyle == 1) frameRect(out.canvas, x, y, w, h, frame);
    // Style 2 draws only a line along the row's top edge.
    if (s.choiceFrameStyle == 2) out.canvas.line({x, y}, {x + w, y}, frame, frame, false);
}

// The picture behind all rows, loaded on first use.
void drawBackgroundImage(const Engine& engine, const Drawing& out, float left, float top,
                         float right, float bottom, int opacity) {
    const Rtextmode& tm = engine.world.textmode;
    if (!tm.use_bgimage || tm.bgimage.empty()) return;
    const Rimg* image =
        drawableImage(engine.images, loadImage(engine, out.images, "tex", tm.bgimage));
    // A picture that cannot be drawn leaves the rows with neither picture nor backgrounds, as the
    // look depends only on use_bgimage.
    if (!image) return;
    out.canvas.texMap(image->id, wholeImage(*image),
                      rectQuad(left, top, right - left, bottom - top),
                      allCorners(whiteWithAlpha(opacity)), BlendEffect::Normal);
}

}  // namespace

void drawTextSceneChoices(const Engine& engine, const Drawing& out) {
    const Rtextmode& tm = engine.world.textmode;
    const GameSettings& s = engine.world.settings;
    // In phase 3 the choices stay only until the fade counter has run down to 0.
    const bool offered = tm.phase == 2 || (tm.phase == 3 && tm.SceneFade >= 1);
    if (!tm.intextscene || !offered || engine.tick.MenuRoomOpen) return;
    const std::vector<TextSceneRowRect> rows = textSceneRowRects(engine);
    // The first and last rows are read below, so the list must not be empty.
    if (rows.empty()) return;
    const ChoiceLook look = lookOf(engine);

    // The whole list, for the background picture and the list frame.
    float left = static_cast<float>(tm.x);
    // A width below 1 means the full width of the game.
    float right =
        left + static_cast<float>(tm.width >= 1 ? tm.width : engine.world.globals.GameWidth);
    // Relies on the rows being ordered from top to bottom.
    float top = static_cast<float>(rows.front().y),
          bottom = static_cast<float>(rows.back().y + rows.back().h);
    // Item pictures get a band measured from the first row alone. With gap 10, itemsize 40 and a
    // row at y = 400 that is 40 high, the bottom is 450 and the top 390.
    if (s.SceneItemStyle) {
        const int gap = engine.world.globals.GameWidth == 320 ? 5 : 10;
        bottom = static_cast<float>(rows.front().y + rows.front().h + gap);
        top = bottom - static_cast<float>(2 * gap + tm.itemsize);
    }
    drawBackgroundImage(engine, out, left, top, right, bottom, look.backgroundOpacity);

    // Drawn from the last row to the first.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const TextSceneRowRect& r = *it;
        // Row numbers start at 1, hence the r.row - 1 when the text is fetched.
        const bool highlighted = r.row == tm.mouseover;
        drawRowBack(engine, out, r, highlighted, look);
        // The first byte of the stored row text is not shown. The min covers an empty text, where
        // substr would throw for a start past the end.
        const std::string_view text =
            std::string_view(tm.SceneRowTexts[r.row - 1])
                .substr(std::min<std::size_t>(1, tm.SceneRowTexts[r.row - 1].size()));
        if (s.SceneItemStyle) {
            const RItem* item = engine.world.items.stored(textSceneRowItem(engine, r.row));
            const Rimg* image = item ? drawableImage(engine.images, findImage(engine.images, "ite",
                                                                              itemImageName(*item)))
                                     : nullptr;
            // A row without a stored item or a drawable picture keeps just its background.
            if (image)
                out.canvas.texMap(image->id, wholeImage(*image),
                                  rectQuad(static_cast<float>(r.x), static_cast<float>(r.y),
                                           static_cast<float>(r.w), static_cast<float>(r.h)),
                                  allCorners(whiteWithAlpha(look.backgroundOpacity)),
                                  BlendEffect::Normal);
            // Rows in item style never show their text.
            continue;
        }
        int32_t colour = static_cast<int32_t>(s.choiceTextColour);
        // With a background picture there is no row fill to mark the highlighted row, so its text
        // is brightened: 0x808080 becomes 0xA0A0A0, and 0xF0F0F0 stops at white.
        if (tm.use_bgimage && highlighted) colour = std::min(colour + kHighlightLift, kWhite);
        DrawTextLine(engine, out, text, colour, engine.ui.DefaultFont, 0, look.textOpacity, r.y,
                     r.x + 5);
    }

    // Style 3 frames the list as a whole. The second rectangle lies one pixel inside the first,
    // which makes the frame two pixels wide.
    if (s.choiceFrameStyle == 3 && !tm.use_bgimage) {
        const Argb frame = withAlpha(s.choiceFrameColour, 255);
        frameRect(out.canvas, left, top, right - left, bottom - top, frame);
        frameRect(out.canvas, left + 1, top + 1, right - left - 2, bottom - top - 2, frame);
    }
}

}  // namespace qm
