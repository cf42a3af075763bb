#include "render/scene.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "game/engine.h"
#include "render/drawing_clip.h"
#include "render/effect_overlays.h"
#include "render/particles_draw.h"
#include "render/reflections.h"
#include "render/render_state.h"
#include "render/scene_animation.h"
#include "render/scene_characters.h"
#include "render/scene_colour.h"
#include "render/scene_images.h"
#include "render/scene_layers.h"
#include "render/scene_loading.h"
#include "render/scene_objects.h"
#include "render/screen_change_draw.h"
#include "render/text_outputs_draw.h"

namespace qm {

namespace {

// Layers are numbered from 1, so the per-layer lists hold one entry more than this.
constexpr int kSceneLayers = 96;
// Values of a shape's style: floor shapes are drawn beneath all depth layers, mirror shapes inside
// the layer they stand in.
constexpr int kFloorShape = 0;
constexpr int kMirrorShape = 1;
// Values of an object's viewstyle: drawn before the depth layers, sorted into them, or drawn after
// them.
constexpr int kBackObjects = 0;
constexpr int kSortedObjects = 1;
constexpr int kFrontObjects = 2;

// Added to both backgrounds. Objects and characters add the same two offsets in their own drawing
// code, so a change here has to be made there too or the room comes apart while it shakes or
// slides.
Vec2 shakeAndSlide(const Engine& engine) {
    const TPoint shake = engine.characters.ShakeOffset;
    const TPoint slide = engine.room.SlideOffset;
    return {static_cast<float>(shake.x + slide.x), static_cast<float>(shake.y + slide.y)};
}

// A room background ("roo" image, never loaded here) at full size with its top-left at (x, y).
void drawBackground(const Engine& engine, const Drawing& out, const std::string& name, float x,
                    float y, Argb colour) {
    // A room may leave either background name empty; that picture is then skipped.
    if (name.empty()) return;
    const Rimg* image = drawableImage(engine.images, findImage(engine.images, "roo", name));
    if (!image) return;
    out.canvas.texMap(
        image->id, wholeImage(*image),
        rectQuad(x, y, static_cast<float>(image->width), static_cast<float>(image->height)),
        allCorners(colour), BlendEffect::Normal);
}

// Objects of one draw mode that are shown, in index order.
void drawObjects(const Engine& engine, const Drawing& out, int roomIndex, int viewstyle) {
    const Rroom& room = engine.world.rooms.get(roomIndex);
    // The room's own count and the extent of the stored array can differ, so the smaller one
    // bounds the loop. Gaps within it give a null record and are skipped.
    const int last = std::min(room.maxobj, room.objekt.extent());
    for (int j = 1; j <= last; ++j) {
        const Rroomobj* obj = room.objekt.stored(j);
        // A zustand of 0 or below hides the object; above 0 it also selects the animation that is
        // drawn.
        if (obj && !obj->instance.empty() && obj->viewstyle == viewstyle && obj->zustand > 0)
            DrawRoomObject(engine, out, j, roomIndex);
    }
}

// A reflection target of the previous frame over the game area at the shape's strength.
void drawShapeTarget(const Engine& engine, const Drawing& out, int base, const Rfxshape& shape) {
    const Quad area = gameArea(engine);
    // Source and destination are the same quad, so the copy is neither moved nor scaled. The mask
    // keeps the low byte of the strength: 255 is opaque, 256 gives 0.
    out.canvas.texMap(previousFrame(base, out.state.frameParity), area, area,
                      allCorners(whiteWithAlpha(shape.strength & 0xFF)), BlendEffect::Normal);
}

bool drawsShape(const Rfxshape& shape, int style) {
    return shape.active && shape.style == style;
}

// Objects, characters and mirror shapes by depth layer, back to front.
void drawDepthLayers(const Engine& engine, const Drawing& out, int roomIndex) {
    const Rroom& room = engine.world.rooms.get(roomIndex);
    const bool shapes = engine.effects.FxShapesEnabled;
    // The last argument keeps ghosts in the lists: they lack a reflection but are still drawn
    // themselves.
    const auto characters =
        charactersByLayer(engine, engine.world.fineGridUnit(), kSceneLayers, false);
    // Objects are sorted into lists once, which saves a scan of the room for each layer and keeps
    // index order within a layer.
    std::vector<std::vector<int>> objects(kSceneLayers + 1);
    const int last = std::min(room.maxobj, room.objekt.extent());
    for (int j = 1; j <= last; ++j) {
        const Rroomobj* obj = room.objekt.stored(j);
        // middleplus is used as the list index, so the range test also keeps the access within the
        // 97 entries. An object outside 1..96 gets no layer.
        if (obj && !obj->instance.empty() && obj->viewstyle == kSortedObjects &&
            obj->middleplus >= 1 && obj->middleplus <= kSceneLayers)
            objects[obj->middleplus].push_back(j);
    }
    // Within one layer mirror shapes come first, then objects, then characters, so a character
    // covers an object of the same layer.
    for (int layer = 1; layer <= kSceneLayers; ++layer) {
        if (shapes) {
            for (int k = 1; k <= kMaxFxShapes; ++k) {
                const Rfxshape& shape = room.fxshape[k];
                // A shape's middle counts in steps of two layers: 10 puts it in layer 20, and 48
                // is the highest value that still meets a layer.
                if (drawsShape(shape, kMirrorShape) && 2 * shape.middle == layer)
                    drawShapeTarget(engine, out, engine.targets.MirrorShapeTargets[k], shape);
            }
        }
        for (int j : objects[layer]) {
            if (room.objekt.get(j).zustand > 0) DrawRoomObject(engine, out, j, roomIndex);
        }
        // The slots are already ordered by exact depth, so a later one covers an earlier one.
        for (int slot : characters[layer])
            DrawCharacter(engine, out, slot, drawnMirrored(engine, slot));
    }
}

// Black bars beside a room that is narrower than a wide screen.
void drawMarginBars(const Engine& engine, const Drawing& out, const Rroom& room) {
    // wx is the margin on one side, and the room's contents are shifted right by it. With a width
    // of 1280 and wx 160 the second bar starts at 1120.
    if (!engine.game.widescreen || room.wx <= 0) return;
    const float w = static_cast<float>(engine.world.globals.GameWidth);
    const float h = static_cast<float>(engine.world.globals.GameHeight);
    out.canvas.fillRect(0, 0, static_cast<float>(room.wx), h, kOpaqueBlack, BlendEffect::Normal);
    out.canvas.fillRect(w - room.wx, 0, w, h, kOpaqueBlack, BlendEffect::Normal);
}

// Expects a stored room, which DrawScene checks beforehand. With classicDark the far background
// and the four particle layers are left out, and the main background gets a black light; objects
// and characters choose their own dark colours and blends.
void drawRoom(const Engine& engine, const Drawing& out, int roomIndex) {
    const Rroom& room = engine.world.rooms.get(roomIndex);
    const bool dark = engine.effects.classicDark;
    const Vec2 moved = shakeAndSlide(engine);
    Argb light = makeArgb(255, room.lightist[1], room.lightist[2], room.lightist[3]);

    if (!dark) {
        // The far picture moves at half the speed of the main one: a room position of 100 shifts
        // it by 50 pixels and the main picture by 100, which gives the impression of depth.
        drawBackground(engine, out, room.paraimage,
                       static_cast<float>(room.wx - room.position.x / 2) + moved.x,
                       static_cast<float>(-room.position.y / 2) + moved.y, light);
        drawSceneParticles(engine, out, ParticleLayer::Back);
    } else {
        light = kOpaqueBlack;
    }
    drawBackground(engine, out, room.mainimage,
                   static_cast<float>(room.wx - room.position.x) + moved.x,
                   static_cast<float>(-room.position.y) + moved.y, light);
    drawObjects(engine, out, roomIndex, kBackObjects);
    // Floor reflections lie over the background and the back objects, but beneath whatever stands
    // in the depth layers.
    if (engine.effects.FxShapesEnabled) {
        for (int k = 1; k <= kMaxFxShapes; ++k) {
            if (drawsShape(room.fxshape[k], kFloorShape))
                drawShapeTarget(engine, out, engine.targets.FloorShapeTargets[k], room.fxshape[k]);
        }
    }
    if (!dark) drawSceneParticles(engine, out, ParticleLayer::BehindMiddle);
    drawDepthLayers(engine, out, roomIndex);
    if (!dark) drawSceneParticles(engine, out, ParticleLayer::BehindFront);
    drawObjects(engine, out, roomIndex, kFrontObjects);
    // The animation covers the room's objects and characters, while texts, bolts and overlays
    // still go on top of it.
    drawRunningAnimation(engine, out);
    drawRoomTexts(engine, out);
    drawLightningBolts(engine, out);
    if (!dark) drawSceneParticles(engine, out, ParticleLayer::Front);
    DrawScreenOverlays(engine, out);
    // Comes last so that the bars cover whatever was drawn into the margins, overlays included.
    drawMarginBars(engine, out, room);
}

// The frozen last scene sliding out while the room slides in, once per moving axis.
void drawViewSlide(const Engine& engine, const Drawing& out) {
    const TPoint slide = engine.room.SlideOffset;
    if (slide.x == 0 && slide.y == 0) return;
    const int w = engine.world.globals.GameWidth;
    const int h = engine.world.globals.GameHeight;
    const Quad area = gameArea(engine);
    const auto draw = [&](int left, int top) {
        out.canvas.texMap(engine.targets.TransitionSnapshot, area,
                          rectQuad(static_cast<float>(left), static_cast<float>(top),
                                   static_cast<float>(w), static_cast<float>(h)),
                          allCorners(kOpaqueWhite), BlendEffect::Normal);
    };
    // The snapshot is placed edge to edge with the moving room. At width 800 a slide of 300 starts
    // the room at 300 and the snapshot at -500; a slide of -300 starts them at -300 and 500.
    if (slide.x != 0) draw(slide.x > 0 ? slide.x - w : w + slide.x, 0);
    if (slide.y != 0) draw(0, slide.y > 0 ? slide.y - h : h + slide.y);
}

// An axis-aligned rectangle with whole-pixel corners in the order top-left, top-right,
// bottom-right, bottom-left (either way round), wider and higher than nothing.
bool isPixelRectangle(const Quad& q) {
    for (const Vec2& c : q) {
        if (c.x != std::floor(c.x) || c.y != std::floor(c.y)) return false;
    }
    return q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x && q[1].x == q[2].x &&
           q[0].x != q[1].x && q[0].y != q[3].y;
}

// Renders one reflection target of shape k: the reflections, then cut to the shape's quad
// through the mask.
void renderShape(const Engine& engine, const Drawing& out, int k, int targetBase, bool floor) {
    Canvas& canvas = out.canvas;
    const int parity = out.state.frameParity;
    const int target = thisFrame(targetBase, parity);
    const int mask = thisFrame(engine.targets.ShapeMask, parity);
    if (target < 0 || mask < 0) return;

    // Everything outside the shape's quad is cut away, so only its bounding box (a pixel
    // wider on every side) is drawn, masked and cut; the rest of the target stays clear.
    const Quad quad = shapeViewQuad(engine, k);
    float left = quad[0].x, right = left, top = quad[0].y, bottom = top;
    for (const Vec2& corner : quad) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    const auto clip = [&](float margin, OutsideClip outside) {
        clipDrawing(canvas, left - margin, top - margin, right - left + 2 * margin,
                    bottom - top + 2 * margin, outside);
    };

    const auto drawReflections = [&] {
        if (floor) {
            drawFloorShapeReflections(engine, out);
        } else {
            drawMirrorShapeReflections(engine, out, k);
        }
    };
    // A quad that is a rectangle of whole pixels keeps exactly the pixels inside it: clipping
    // the reflections to it leaves what the mask would, without the mask and the cut.
    if (isPixelRectangle(quad) && canClipDrawing(canvas)) {
        canvas.beginTarget(target, kTransparentBlack);
        clipDrawing(canvas, left, top, right - left, bottom - top, OutsideClip::Cleared);
        drawReflections();
        canvas.endTarget();
        return;
    }

    canvas.beginTarget(target, kTransparentBlack);
    clip(1, OutsideClip::Cleared);
    drawReflections();
    canvas.endTarget();

    // The mask is read only by the cut below, within the box; filtering may touch the texels
    // next to it, so a little more of it is made.
    canvas.beginTarget(mask, kOpaqueWhite);
    clip(3, OutsideClip::Unused);
    const int edge = engine.targets.edge;
    canvas.fillRect(0, 0, static_cast<float>(edge), static_cast<float>(edge), kOpaqueBlack,
                    BlendEffect::Normal);
    eraseShapeQuad(engine, out, k);
    canvas.endTarget();

    canvas.beginTarget(target, std::nullopt);
    clip(1, OutsideClip::Cleared);
    const Quad area = gameArea(engine);
    canvas.texMap(mask, area, area, allCorners(kOpaqueWhite), BlendEffect::Eraser);
    canvas.endTarget();
}

}  // namespace

Quad gameArea(const Engine& engine) {
    return rectQuad(0, 0, static_cast<float>(engine.world.globals.GameWidth),
                    static_cast<float>(engine.world.globals.GameHeight));
}

void DrawScene(const Engine& engine, const Drawing& out) {
    const EngineState state = engine.world.globals.EngineState;
    if (isLoadingState(state)) {
        drawLoadingScreen(engine, out);
        return;
    }
    // The remaining state, closing, draws nothing.
    if (state != EngineState::ingame) return;
    const int roomIndex = engine.world.globals.currentRoom;
    // An empty screen state or a room that is not stored leaves out the room alone; the screen
    // change and the slide below still run.
    if (engine.tick.ScreenState != ScreenState::leer && engine.world.rooms.stored(roomIndex))
        drawRoom(engine, out, roomIndex);
    DrawScreenChange(engine, out);
    drawViewSlide(engine, out);
}

void drawFxShapePasses(const Engine& engine, const Drawing& out) {
    const int roomIndex = engine.world.globals.currentRoom;
    const Rroom* room = engine.world.rooms.stored(roomIndex);
    if (!room || !engine.effects.FxShapesEnabled) return;
    // k also indexes the target arrays, whose usable entries are 1 to 3, so raising kMaxFxShapes
    // beyond 3 needs larger arrays. All shapes share one mask, so each must be cut before the next
    // one is rendered.
    for (int k = 1; k <= kMaxFxShapes; ++k) {
        if (drawsShape(room->fxshape[k], kFloorShape))
            renderShape(engine, out, k, engine.targets.FloorShapeTargets[k], true);
    }
    for (int k = 1; k <= kMaxFxShapes; ++k) {
        if (drawsShape(room->fxshape[k], kMirrorShape))
            renderShape(engine, out, k, engine.targets.MirrorShapeTargets[k], false);
    }
}

}  // namespace qm
