/*
 * Draws the rooms that make up the interface as layers. For the subroom, taskbar and coin, the
 * code finds the room index, works out position, opacity and colour, and then draws background,
 * objects, item grid and texts in that order, so texts lie on top. The "any" room has just objects
 * and texts. Image keys are told apart by a three-letter prefix per layer, and texts by a binding
 * number. A layer without a valid room is skipped before its room is read.
 */
#include "render/interface_rooms.h"

#include "game/engine.h"
#include "game/interface_layout.h"
#include "render/image_store.h"
#include "render/inventory_draw.h"
#include "render/render_state.h"
#include "render/scene_colour.h"
#include "render/scene_images.h"
#include "render/scene_objects.h"
#include "render/text_draw.h"

namespace qm {

namespace {

Vec2 vec(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// A layer's colour: its opacity in the top byte over white.
Argb layerColour(int opacity) {
    return whiteWithAlpha(opacity);
}

void drawBackground(const Engine& engine, const Drawing& out, const Rroom& room,
                    std::string_view prefix, Vec2 at, Argb colour) {
    // A room without a picture, or one whose picture is not drawable, is skipped here while the
    // caller goes on to its objects and texts.
    if (room.mainimage.empty()) return;
    const Rimg* image =
        drawableImage(engine.images, findImage(engine.images, prefix, room.mainimage));
    if (!image) return;
    out.canvas.texMap(
        image->id, wholeImage(*image),
        rectQuad(at.x, at.y, static_cast<float>(image->width), static_cast<float>(image->height)),
        allCorners(colour), BlendEffect::Normal);
}

void drawObjects(const Engine& engine, const Drawing& out, int roomIndex,
                 const InterfaceRoomStyle& style) {
    const Rroom& room = engine.world.rooms.get(roomIndex);
    for (int i = 1; i <= room.maxobj; ++i) {
        // Object numbers start at 1 and may have gaps, for which stored returns null. A slot also
        // needs an instance and a zustand of at least 1 to be drawn.
        const Rroomobj* obj = room.objekt.stored(i);
        if (obj && !obj->instance.empty() && obj->zustand >= 1)
            DrawRoomObject(engine, out, i, roomIndex, style);
    }
}

// The texts bound to an interface room, at `origin` plus their position.
void drawTexts(const Engine& engine, const Drawing& out, int binded, std::string_view roomName,
               Vec2 origin, int opacity) {
    for (const RTextline& text : engine.texts) {
        // The binding number selects the layer: 1 for the subroom, 2 for the menu room, 3 for the
        // "any" room and 4 for the taskbar.
        if (text.binded != binded || !text.zeigen || text.showntext.empty()) continue;
        // Binding 1 is shared by the subrooms, so the text must also name the open one. The other
        // numbers ignore the room name.
        if (binded == 1 && text.bindtext != roomName) continue;
        DrawTextLine(engine, out, text.showntext, text.farbe, text.fontnum, text.align, opacity,
                     origin.y + text.pos.y, origin.x + text.pos.x);
    }
}

bool isMenuRoom(const Engine& engine, int roomIndex) {
    const std::string& menu = engine.world.settings.menuRoom;
    // The test for an empty setting keeps a room without a name from passing as the menu room when
    // none is configured.
    return !menu.empty() && engine.world.rooms.get(roomIndex).name == menu;
}

Vec2 shake(const Engine& engine) {
    return vec(engine.characters.ShakeOffset.x, engine.characters.ShakeOffset.y);
}

void drawSubroom(const Engine& engine, const Drawing& out) {
    const int index = openSubroomIndex(engine);
    const int opacity = layerOpacity(engine.room.subroom);
    // Index and opacity are both tested, since a fully faded layer has nothing to show even if its
    // room is still open.
    if (index < 1 || opacity <= 0) return;
    const Rroom& room = engine.world.rooms.get(index);
    const Argb colour = layerColour(opacity);
    // The room's centring offset is added and its own position taken off: wx 160 and position.x 20
    // put the left edge at 140.
    drawBackground(engine, out, room, "sub", vec(room.wx - room.position.x, -room.position.y),
                   colour);
    drawObjects(engine, out, index, {"sub", opacity, shake(engine)});
    DrawInventory(engine, out, ItemGridRoom::Subroom, opacity, colour);
    const Vec2 origin = vec(room.wx - room.position.x, -room.position.y);
    drawTexts(engine, out, 1, room.name, origin, opacity);
    // A menu room opened as a subroom gets two sets of texts: those bound to it by name, and then
    // those bound to the menu.
    if (isMenuRoom(engine, index)) drawTexts(engine, out, 2, room.name, origin, opacity);
}

void drawTaskbar(const Engine& engine, const Drawing& out) {
    const int index = taskbarRoomIndex(engine);
    // A hidden taskbar is still drawn: its slide offset moves it out of the screen.
    if (index < 1) return;
    const Rroom& room = engine.world.rooms.get(index);
    const int opacity = engine.world.settings.taskbarOpacity;
    // The taskbar's background and items are tinted with the colour from the settings instead of
    // white with an alpha, while its objects and texts take the separate opacity value.
    const Argb colour = engine.world.settings.taskbarColour;
    const int top = taskbarTop(engine);
    // The y origin follows the slide: with top 500 and position.y 10 the background starts at 490.
    // The texts below use the same origin, so they move along with it.
    drawBackground(engine, out, room, "tas", vec(room.wx - room.position.x, top - room.position.y),
                   colour);
    drawObjects(engine, out, index, {"tas", opacity, vec(0, top)});
    DrawInventory(engine, out, ItemGridRoom::Taskbar, opacity, colour);
    drawTexts(engine, out, 4, room.name, vec(room.wx - room.position.x, top - room.position.y),
              opacity);
}

void drawAnyRoom(const Engine& engine, const Drawing& out) {
    const int index = engine.world.globals.AnyRoomIndex;
    // The index may refer to no room, so the lookup that can return null is used here and the
    // layer is skipped.
    const Rroom* room = engine.world.rooms.stored(index);
    if (!room) return;
    // This layer has no opacity of its own and shares the taskbar's.
    const int opacity = engine.world.settings.taskbarOpacity;
    drawObjects(engine, out, index, {"any", opacity, {}});
    drawTexts(engine, out, 3, room->name, vec(room->wx - room->position.x, -room->position.y),
              opacity);
}

void drawCoin(const Engine& engine, const Drawing& out) {
    const int index = openCoinRoomIndex(engine);
    const int opacity = layerOpacity(engine.room.coin);
    if (index < 1 || opacity <= 0) return;
    const Rroom& room = engine.world.rooms.get(index);
    const Argb colour = layerColour(opacity);
    // The coin is placed at a position kept in the interaction state, so its background ignores
    // the room's own position and centring offset.
    const TPoint at = engine.interaction.CoinPos;
    drawBackground(engine, out, room, "coi", vec(at.x, at.y), colour);
    const Vec2 s = shake(engine);
    // The objects get the coin position plus the shake, with the room's centring offset taken off
    // x: coin x 300, wx 40 and no shake give 260.
    drawObjects(engine, out, index, {"coi", opacity, {s.x + at.x - room.wx, s.y + at.y}});
    DrawInventory(engine, out, ItemGridRoom::Coin, opacity, colour);
    if (isMenuRoom(engine, index))
        drawTexts(engine, out, 2, room.name, vec(-room.position.x, -room.position.y), opacity);
}

}  // namespace

bool cutsceneHidesInterface(const Engine& engine) {
    return engine.script.cutmode.incutscene && engine.script.CutsceneHidesUI;
}

// The order of the calls is the stacking order, with the coin on top. Cutscenes that hide the
// interface, text scenes and an open menu room remove the taskbar and the "any" room, but the
// subroom and the coin are still drawn and depend on their own state.
void drawInterfaceRooms(const Engine& engine, const Drawing& out) {
    const bool textScene = engine.world.textmode.intextscene;
    const bool menuRoom = engine.tick.MenuRoomOpen;
    drawSubroom(engine, out);
    if (!cutsceneHidesInterface(engine) && !textScene && !menuRoom) {
        // An open menu takes away the taskbar alone; the "any" room below stays.
        if (!engine.tick.MenuOpen) drawTaskbar(engine, out);
        drawAnyRoom(engine, out);
    }
    drawCoin(engine, out);
}

}  // namespace qm
