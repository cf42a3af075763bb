/*
 * Draws one room object from the images of its current frame. Two DrawRoomObject overloads work
 * out an ObjectLook, one with the scene's lighting, shake and slide, the other with the style of
 * an interface room. Both pass it to drawObject, which finds the frame, resolves its images
 * through the shared frame cache and draws them. A missing room, object or definition ends the
 * draw early.
 */
#include "render/scene_objects.h"

#include <cmath>

#include "game/engine.h"
#include "render/render_state.h"
#include "render/scene_colour.h"
#include "render/scene_images.h"

namespace qm {

namespace {

// Colour, blend, image prefix and offset of one object draw.
struct ObjectLook {
    Argb colour = kOpaqueWhite;
    BlendEffect blend = BlendEffect::Normal;
    // A view, not a copy: the text behind it has to outlive the drawObject call.
    std::string_view prefix;
    Vec2 offset;
};

void drawObject(const Engine& engine, const Drawing& out, int object, int roomIndex,
                const ObjectLook& look) {
    const World& world = engine.world;
    const Rroom* room = world.rooms.stored(roomIndex);
    if (!room) return;
    const Rroomobj* obj = room->objekt.stored(object);
    if (!obj) return;
    const Robj* def = world.objs.stored(obj->sourcenum);
    if (!def) return;
    // The state selects the animation, and ani_pos holds a separate position for each; together
    // they name the frame.
    const int state = obj->zustand;
    const int pos = obj->ani_pos[state];
    if (!def->frame.valid(state, pos)) return;
    const Rframe& frame = def->frame.get(state, pos);
    if (frame.image1.empty() && frame.image2.empty()) return;

    const bool whole = !engine.effects.SmoothScaling;
    const float baseX = obj->position.x - room->position.x + look.offset.x + room->wx;
    const float baseY = obj->position.y - room->position.y + look.offset.y;
    // Image 2 is drawn after image 1 and so lies over it. If one of them is not loaded, the other
    // is still drawn.
    for (const FrameImage& image : frameImages(frame)) {
        if (image.name.empty()) continue;
        const Rimg* record = drawableImage(
            engine.images, out.state.frameImages.resolve(engine.images, frame, image.number,
                                                         look.prefix, image.name));
        if (!record) continue;
        float x = baseX + static_cast<float>(image.dx);
        float y = baseY + static_cast<float>(image.dy);
        // Rounding comes after the image offset is added, so the final corner lands on a whole
        // pixel: 10.5 gives 10 and 11.5 gives 12.
        if (whole) {
            x = static_cast<float>(roundHalfEven(x));
            y = static_cast<float>(roundHalfEven(y));
        }
        out.canvas.texMap(
            record->id, wholeImage(*record),
            rectQuad(x, y, static_cast<float>(record->width), static_cast<float>(record->height)),
            allCorners(look.colour), look.blend);
    }
}

// Follows room, object and definition number, giving null at the first missing link. A result
// other than null therefore proves that room and object are stored, which the callers rely on when
// they use get().
const Robj* definitionOf(const Engine& engine, int object, int roomIndex) {
    const Rroom* room = engine.world.rooms.stored(roomIndex);
    const Rroomobj* obj = room ? room->objekt.stored(object) : nullptr;
    return obj ? engine.world.objs.stored(obj->sourcenum) : nullptr;
}

}  // namespace

void DrawRoomObject(const Engine& engine, const Drawing& out, int object, int room) {
    const Robj* def = definitionOf(engine, object, room);
    if (!def) return;
    const Rroomobj& obj = engine.world.rooms.get(room).objekt.get(object);
    // The light is that of the current room, even when the object belongs to another one.
    const Rroom& current = engine.world.rooms.get(engine.world.globals.currentRoom);
    ObjectLook look;
    look.prefix = "roo";
    const TPoint shake = engine.characters.ShakeOffset;
    const TPoint slide = engine.room.SlideOffset;
    look.offset = {static_cast<float>(shake.x + slide.x), static_cast<float>(shake.y + slide.y)};
    if (engine.effects.classicDark) {
        // The dark mode keeps the object's opacity but drops its light, and it takes precedence
        // over additive drawing.
        look.colour = makeArgb(obj.alphaist, 0, 0, 0);
        look.blend = BlendEffect::Shadow;
    } else if (def->drawadd) {
        // An additive object shines with its own light; the room's light does not dim it.
        look.colour = makeArgb(obj.alphaist, obj.lightist[1], obj.lightist[2], obj.lightist[3]);
        look.blend = BlendEffect::Add;
    } else {
        // Both lights multiply: 128 under a room light of 128 gives 64, and a room light of 255
        // leaves the object's own value.
        look.colour = makeArgb(obj.alphaist, litChannel(obj.lightist[1], current.lightist[1]),
                               litChannel(obj.lightist[2], current.lightist[2]),
                               litChannel(obj.lightist[3], current.lightist[3]));
    }
    drawObject(engine, out, object, room, look);
}

void DrawRoomObject(const Engine& engine, const Drawing& out, int object, int room,
                    const InterfaceRoomStyle& style) {
    const Robj* def = definitionOf(engine, object, room);
    if (!def) return;
    const Rroomobj& obj = engine.world.rooms.get(room).objekt.get(object);
    ObjectLook look;
    look.prefix = style.prefix;
    // The offset comes from the style alone, so the scene's shake and slide do not move interface
    // objects.
    look.offset = style.offset;
    // The style's opacity scales the object's own: an alphaist of 51 with opacity 200 gives 40.
    // The object's light is used as it stands, without a room light.
    look.colour = makeArgb(roundHalfEven(obj.alphaist / 255.0 * style.opacity), obj.lightist[1],
                           obj.lightist[2], obj.lightist[3]);
    look.blend = def->drawadd ? BlendEffect::Add : BlendEffect::Normal;
    drawObject(engine, out, object, room, look);
}

}  // namespace qm
