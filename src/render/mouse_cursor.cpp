/*
 * Draws the mouse pointer and, beside it, the item being used with something. drawMouseCursor
 * first asks cursorShown, then takes the kind from cursorKind; that one number selects the
 * picture, hot spot and item offset, so all three stay in step. Both pictures go through
 * drawStretched, which skips one that cannot be drawn.
 */
#include "render/mouse_cursor.h"

#include "game/engine.h"
#include "render/image_store.h"
#include "render/render_state.h"
#include "render/scene_colour.h"
#include "render/scene_images.h"
#include "world/lookups.h"

namespace qm {

namespace {

bool cursorShown(const Engine& engine) {
    if (engine.script.cutmode.incutscene || engine.textInput.TextInputActive) return false;
    if (engine.room.slidePosition != TPoint{}) return false;
    // An open menu overrides both the disabled mouse and the hidden pointer, but not the cutscene,
    // text input and slide tests above.
    if (engine.ui.MouseDisabled && !engine.tick.MenuOpen) return false;
    return engine.ui.PointerVisible || engine.tick.MenuOpen;
}

// Draws a picture of the store stretched to size x size with its top-left at (x, y).
void drawStretched(const Engine& engine, const Drawing& out, std::string_view prefix,
                   std::string_view name, float x, float y, float size) {
    if (name.empty()) return;
    const Rimg* image = drawableImage(engine.images, findImage(engine.images, prefix, name));
    if (!image) return;
    out.canvas.texMap(image->id, wholeImage(*image), rectQuad(x, y, size, size),
                      allCorners(kOpaqueWhite), BlendEffect::Normal);
}

}  // namespace

// The order is a priority: a text scene gives 1 even while the screen is not fully shown.
int cursorKind(const Engine& engine) {
    if (engine.world.textmode.intextscene) return 1;
    if (engine.tick.ScreenState != ScreenState::voll) return 10;
    return engine.world.mouse.currentbefehl;
}

void drawMouseCursor(const Engine& engine, const Drawing& out) {
    if (!cursorShown(engine)) return;
    const Rmouse& mouse = engine.world.mouse;
    const int kind = cursorKind(engine);
    const std::string& picture = mouse.frame[kind][mouse.ani_pos[kind]];
    // Without a cursor picture the item is not drawn either.
    if (picture.empty()) return;
    // Subtracting the hot spot puts it on the pointer: mouse x 100 with clickpoint x 16 draws from
    // 84.
    const float x = static_cast<float>(engine.interaction.MouseX - mouse.clickpoint[kind].x);
    const float y = static_cast<float>(engine.interaction.MouseY - mouse.clickpoint[kind].y);
    drawStretched(engine, out, "mou", picture, x, y, 32.0f);

    const World& world = engine.world;
    const RItem* item = world.items.stored(engine.interaction.LinkItem);
    if (!item || engine.interaction.LinkObject.empty() || !world.settings.itemAtCursor ||
        engine.tick.MenuOpen)
        return;
    const float size = world.globals.GameWidth == 320 ? 25.0f : 50.0f;
    // itempoint is measured from the cursor picture's top-left corner, not from the mouse
    // position.
    drawStretched(engine, out, "ite", itemImageName(*item), x + mouse.itempoint[kind].x,
                  y + mouse.itempoint[kind].y, size);
}

}  // namespace qm
