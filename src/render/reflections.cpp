/*
 * Draws characters as seen in a reflecting floor or in a mirror, and supplies the quad that limits
 * such a shape. The two shape passes pick characters and their order, then hand each slot to
 * DrawFloorReflection or DrawMirrorReflection. Those only work out a pose, and drawCharacterPose
 * does the drawing. The floor keeps the character's own animation and zoom, while the mirror
 * derives a new animation, scale and shift from the distance to the shape.
 */
#include "render/reflections.h"

#include <algorithm>
#include <cmath>

#include "game/character_scale.h"
#include "game/engine.h"
#include "render/render_state.h"
#include "render/scene_characters.h"
#include "render/scene_colour.h"
#include "render/scene_layers.h"

namespace qm {

namespace {

constexpr int kShapeLayers = 48;

// A mirror exchanges the front and back views; side views keep their animation and are drawn
// reversed.
int mirrorViewWithoutLeft(int animation) {
    switch (animation) {
        case 0:
            return 0;
        case 1:
            return 2;
        case 2:
            return 1;
        case 4:
            return 5;
        case 5:
            return 4;
        case 7:
            return 8;
        case 8:
            return 7;
        case 10:
            return 11;
        case 11:
            return 10;
        case 3:
        case 6:
        case 9:
        case 12:
        case 16:
            return animation;
        default:
            // Animations not listed show view 0 when above 36 and view 2 otherwise, so 40 gives 0
            // and 20 gives 2. Without useleft, 33 to 36 also end here.
            return animation > 36 ? 0 : 2;
    }
}

// Only frame 1 is examined, and a name in either of its two images is enough.
bool hasFirstImage(const Rcharacter& look, int animation) {
    const Rframe& first = look.frame.get(animation, 1);
    return !first.image1.empty() || !first.image2.empty();
}

int roundToInt(double value) {
    return static_cast<int>(roundHalfEven(value));
}

}  // namespace

int mirrorViewAnimation(int animation, bool useleft) {
    if (useleft) {
        switch (animation) {
            case 3:
                return 33;
            case 6:
                return 34;
            case 9:
                return 35;
            case 12:
                return 36;
            case 33:
                return 3;
            case 34:
                return 6;
            case 35:
                return 9;
            case 36:
                return 12;
            default:
                break;
        }
    }
    // With useleft too, front and back views are exchanged by the common table.
    return mirrorViewWithoutLeft(animation);
}

int speakingAnimation(const Rcharacter& look, int animation) {
    struct Talk {
        int standing, talking, fallback;
    };
    // The fallback is not always the standing animation itself: a look without animation 10 turns
    // 4 into 1, and one without 11 turns 5 into 2.
    static constexpr Talk kTalks[] = {{1, 7, 1}, {2, 8, 2}, {4, 10, 1}, {5, 11, 2}};
    for (const Talk& t : kTalks) {
        if (animation == t.standing) return hasFirstImage(look, t.talking) ? t.talking : t.fallback;
    }
    return animation;
}

void DrawFloorReflection(const Engine& engine, const Drawing& out, int slot, bool mirrored) {
    const Rroomchar& ch = engine.world.chars.get(slot);
    drawCharacterPose(
        engine, out, slot,
        {.animation = ch.aktion, .mirrored = mirrored, .scale = ch.zoom, .upsideDown = true});
}

void DrawMirrorReflection(const Engine& engine, const Drawing& out, int slot, int mirrorViewX,
                          bool useRoomPosition, int shapeDepth, int mirrorViewY) {
    const World& world = engine.world;
    const Rroomchar& ch = world.chars.get(slot);
    const Rcharacter* look = world.looks.stored(ch.sourcenum);
    if (!look) return;
    const Rroom& room = world.rooms.get(world.globals.currentRoom);

    int animation = mirrorViewAnimation(ch.aktion, look->useleft);
    // This must follow the mirror step, as it works on the view the mirror shows: a speaking
    // character in animation 1 becomes 2 and then 8, if the look has it.
    if (ch.speaktime >= 1) animation = speakingAnimation(*look, animation);
    const bool mirrored = look->useleft || ch.startdirection != 3;

    const int unit = world.gridUnit();
    const double depth = characterDepth(ch, unit);
    // The image stands as far behind the mirror as the character stands before it: depth 30 and a
    // mirror at 20 give 10.
    const double reflected = 2.0 * shapeDepth - depth;
    const double seenScale = perspectiveScale(room, ch, look, reflected);
    const double mirrorScale = perspectiveScale(room, ch, look, shapeDepth);
    const double ratio = seenScale / mirrorScale;
    const double dist = (depth - shapeDepth) * unit;
    // Moves the foot line up by the distance to the mirror and again by that distance scaled for
    // the depth behind it. For 10 rows of 5 pixels and a ratio of 0.8, that is mirrorViewY - 40 -
    // 50.
    const int shiftY = static_cast<int>(std::trunc(mirrorViewY - ratio * dist - dist));
    int shiftX = mirrorViewX;
    if (useRoomPosition) {
        // Here mirrorViewX is ignored and the image is drawn towards the room's middle. In a room
        // 640 wide, a character at x 120 has f 200, and a ratio of 0.8 shifts it 200 - 160 = 40 to
        // the right.
        const int f = room.width / 2 - roundToInt(ch.position.x - ch.walkpixel.x);
        shiftX = f - roundToInt(ratio * f);
    }
    drawCharacterPose(engine, out, slot,
                      {.animation = animation,
                       .mirrored = mirrored,
                       .scale = seenScale,
                       .shiftX = shiftX,
                       .shiftY = shiftY});
}

void drawFloorShapeReflections(const Engine& engine, const Drawing& out) {
    const auto byLayer = charactersByLayer(engine, engine.world.gridUnit(), kShapeLayers, true);
    // Rising layers let characters in higher rows cover those in lower ones.
    for (int layer = 1; layer <= kShapeLayers; ++layer) {
        for (int slot : byLayer[layer])
            DrawFloorReflection(engine, out, slot, drawnMirrored(engine, slot));
    }
}

void drawMirrorShapeReflections(const Engine& engine, const Drawing& out, int shape) {
    const World& world = engine.world;
    const Rfxshape& fx = world.rooms.get(world.globals.currentRoom).fxshape[shape];
    const int unit = world.gridUnit();
    const std::vector<int> slots = charactersInRoom(engine, true);
    // The order is the reverse of the floor's: whoever stands farthest in front of the mirror
    // appears deepest in it and must be drawn first. Layers below fx.middle lie behind the mirror,
    // so the loop ends there.
    for (int layer = kShapeLayers; layer >= 1; --layer) {
        if (layer < fx.middle) break;
        for (int slot : slots) {
            const double depth = characterDepth(world.chars.get(slot), unit);
            // Depths that round below 1 count as row 1; those above kShapeLayers match no layer
            // and are left out.
            const int at = std::max(roundToInt(depth), 1);
            if (at != layer) continue;
            DrawMirrorReflection(engine, out, slot, fx.mirrorview.x, fx.useroompos, fx.middle,
                                 fx.mirrorview.y);
        }
    }
}

Quad shapeViewQuad(const Engine& engine, int shape) {
    const Rroom& room = engine.world.rooms.get(engine.world.globals.currentRoom);
    const Rfxshape& fx = room.fxshape[shape];
    Quad quad;
    for (int c = 0; c < 4; ++c) {
        // Corners are stored from index 1 in room coordinates. Subtracting the view position makes
        // them follow scrolling: x 400 in a view at 150 becomes 250.
        quad[c] = {static_cast<float>(fx.ecken[c + 1].x - room.position.x),
                   static_cast<float>(fx.ecken[c + 1].y - room.position.y)};
    }
    return quad;
}

void eraseShapeQuad(const Engine& engine, const Drawing& out, int shape) {
    out.canvas.fillQuad(shapeViewQuad(engine, shape), allCorners(kOpaqueBlack),
                        BlendEffect::Eraser);
}

}  // namespace qm
