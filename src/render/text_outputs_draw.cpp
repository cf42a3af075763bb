/*
 * Draws the text slots in two passes, one for those bound to the current room and one for those
 * fixed to the screen. The binded value sorts each slot into at most one pass.
 */
#include "render/text_outputs_draw.h"

#include "game/engine.h"
#include "render/render_state.h"
#include "render/scene_colour.h"
#include "render/text_draw.h"

namespace qm {

namespace {

bool drawable(const RTextline& text, int binded) {
    return text.binded == binded && text.zeigen && !text.showntext.empty();
}

}  // namespace

void drawRoomTexts(const Engine& engine, const Drawing& out) {
    const World& world = engine.world;
    const Rroom* room = world.rooms.stored(world.globals.currentRoom);
    if (!room) return;
    for (const RTextline& text : engine.texts) {
        // Slots are tied to their room by name, so a text shows only while that room is current.
        if (!drawable(text, 1) || text.bindtext != room->name) continue;
        const int32_t lit =
            static_cast<int32_t>(litChannel(text.farbe & 0xFF, room->lightist[1]) |
                                 litChannel(text.farbe >> 8 & 0xFF, room->lightist[2]) << 8 |
                                 litChannel(text.farbe >> 16 & 0xFF, room->lightist[3]) << 16);
        DrawTextLine(engine, out, text.showntext, lit, text.fontnum, text.align, 255,
                     text.pos.y - room->position.y, text.pos.x - room->position.x + room->wx);
    }
}

void drawScreenTexts(const Engine& engine, const Drawing& out) {
    for (const RTextline& text : engine.texts) {
        if (!drawable(text, 0)) continue;
        // Screen coordinates and colour are used unchanged; only the opacity varies.
        DrawTextLine(engine, out, text.showntext, text.farbe, text.fontnum, text.align,
                     text.fadebyte, text.pos.y, text.pos.x);
    }
}

}  // namespace qm
