/*
 * Checks how floor and mirror reflections of characters are chosen, placed and cut to shape, by
 * comparing the calls recorded by a headless canvas with values worked out by hand. The first two
 * tests cover the choice of animation alone. The fixture's tests share one room and one character,
 * run a draw function and read canvas().calls: first a single reflection for its geometry, then
 * drawFxShapePasses for the order and targets of whole passes. Recorded calls pile up, so a test
 * that draws in a loop clears them before each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/engine.h"
#include "render/headless_canvas.h"
#include "render/image_store.h"
#include "render/reflections.h"
#include "render/render_targets.h"
#include "render/scene.h"
#include "scene_world.h"

namespace qm {
namespace {

using test::imageFrame;

// The exchange is not its own inverse for every animation. With the flag, 3 and 33 swap; without
// it 3 stays 3, while 33 falls to the back view 2. Some inputs end at 0, such as 37 with the flag.
TEST(RenderSceneMirrorView, FrontAndBackExchangeAndLeftLooksUseTheirOwnAnimations) {
    struct Case {
        int animation;
        bool useleft;
        int shown;
    } cases[] = {
        {1, false, 2},  {2, false, 1}, {3, false, 3},   {3, true, 33},   {33, true, 3},
        {33, false, 2}, {6, true, 34}, {12, false, 12}, {10, false, 11}, {16, false, 16},
        {13, false, 2}, {0, false, 0}, {37, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mirrorViewAnimation(c.animation, c.useleft), c.shown)
            << c.animation << " " << c.useleft;
}

// The look has a frame for animation 7 only. So 1 turns into 7, while 2 keeps its own number for
// want of a talking picture. 4 and 5 settle on 1 and 2, and 4 does not go on to 7 although that
// frame exists.
TEST(RenderSceneMirrorView, SpeakingUsesTalkingAnimationsWhereTheLookHasThem) {
    Rcharacter look;
    look.frame.set(7, 1, imageFrame("talk"));
    const std::pair<int, int> cases[] = {{1, 7}, {2, 2}, {4, 1}, {5, 2}, {3, 3}, {7, 7}};
    for (auto [animation, shown] : cases)
        EXPECT_EQ(speakingAnimation(look, animation), shown) << animation;
}

// A 640 x 480 game (grid 20) with the room "hall" (depth lines 10 and 20, zoomfactor 5, view
// at (30, 10)); one character in slot 1 at (200, 300), whose look shows "front" in animation
// 1 and "back" in animation 2 (30 x 60 at (2, 0), foot point (15, 60), 40 wide).
class RenderSceneReflections : public test::SceneTest {
  protected:
    void SetUp() override {
        World& w = engine->world;
        Rroom& room = hall();
        room.width = 640;
        room.position = {30, 10};
        room.deepline1 = 10;
        room.deepline2 = 20;
        room.zoomfactor = 5;
        // Both looks get equal measurements and picture names, so when look 2 casts no reflection
        // the ghost flag set below is the reason, not its geometry.
        for (int look : {1, 2}) {
            Rcharacter& l = w.looks[look];
            l.name = "look" + std::to_string(look);
            for (int a : {1, 2}) {
                l.width[a] = 40;
                l.middle[a] = {15, 60};
                l.frame.set(a, 1, imageFrame(a == 1 ? "front" : "back", 2));
            }
        }
        w.looks[2].ghost = true;
        Rroomchar& ch = w.chars[1];
        ch.instance = "hero";
        ch.iswhere = "hall";
        ch.sourcenum = 1;
        ch.position = {200, 300};
        ch.aktion = 1;
        ch.startdirection = 1;
        ch.charzoom_ist = 100;
        // The ids are kept because recorded calls name their texture by id; comparing with them
        // tells which view was drawn.
        front = addImage("cha1_front", 30, 60);
        back = addImage("cha1_back", 30, 60);
    }

    Rroomchar& hero() { return engine->world.chars[1]; }
    // Goes straight to room 1, so a test's shapes are drawn only as long as hall is that room and
    // the current one.
    Rfxshape& shape(int k) { return engine->world.rooms[1].fxshape[k]; }

    int front = -1;
    int back = -1;
};

TEST_F(RenderSceneReflections, FloorReflectionHangsUpsideDownFromTheFootLine) {
    hero().zoom = 0.75;
    hero().walkpixel = {0, 20};
    DrawFloorReflection(*engine, drawing(), 1, false);
    ASSERT_EQ(canvas().calls.size(), 1u);
    // The figure would stand at y = 300 + 15 - 10 - 60 - 20 = 225; its reflection's top edge
    // is 2 x 300 - 2 x 20 - 225 - 480 div 60 - 10 = 317, and it extends 45 pixels upward.
    EXPECT_EQ(canvas().calls[0].texture, front);
    // Left edge: trunc(0.25 x 15 + 0.75 x 2) = 5, then 200 + 5 - 30 - 15 = 160; the width 30 x
    // 0.75 = 22.5 becomes 22. The first two corners carry the picture's top edge and have the
    // larger y, which turns it upside down without swapping left and right.
    EXPECT_EQ(canvas().calls[0].dest,
              (Quad{Vec2{160, 317}, Vec2{182, 317}, Vec2{182, 272}, Vec2{160, 272}}));
    EXPECT_EQ(canvas().calls[0].texels, rectQuad(0, 0, 30, 60));
}

// The scales follow from the room: 5 percent is lost per depth line below 20, so depth 12 gives
// 100 - 8 x 5 = 60. Depth 9 = 2 x 12 - 15 lies before the first line, 10, and is held at that
// line's 50.
TEST_F(RenderSceneReflections, MirrorImageIsTheBackViewScaledForItsDepthBehindTheMirror) {
    struct Case {
        const char* what;
        bool useRoomPosition;
        float left;  // the unmirrored left edge
    } cases[] = {
        // Depth 15, mirror at 12: seen at depth 9 (scale 0.5) against 0.6 at the mirror;
        // offsets x' = trunc(0.5 x 25 + 0.5 x 8) = 16, y' = 30;
        // x = 200 + 16 - 20 - 30 - 25 = 141.
        {"mirror view shift", false, 141},
        // About the room's middle: F = 320 - 200 = 120, shift 120 - round(0.5 / 0.6 x 120).
        {"room position", true, 181},
    };
    // Differs from both 0.5 and 0.6, so a result that used the stored zoom, or a draw that
    // overwrote it, would show up.
    hero().zoom = 0.9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas().calls.clear();
        // With the room position the computed shift takes the place of the first -20: 120 - 100 =
        // 20, so x = 200 + 16 + 20 - 30 - 25 = 181. The second -20 enters v in both cases, which
        // is why the height does not change.
        DrawMirrorReflection(*engine, drawing(), 1, -20, c.useRoomPosition, 12, -20);
        ASSERT_EQ(canvas().calls.size(), 1u);
        EXPECT_EQ(canvas().calls[0].texture, back);
        // v = trunc(-20 - 0.5 / 0.6 x 60 - 60) = -130; y = 300 + 30 - 130 - 10 - 60 = 130.
        // Facing away from the mirror it is drawn reversed.
        const float l = c.left;
        // The first corner, the picture's top left, lands on the right edge l + 15; that order is
        // what reverses the image.
        EXPECT_EQ(canvas().calls[0].dest,
                  (Quad{Vec2{l + 15, 130}, Vec2{l, 130}, Vec2{l, 160}, Vec2{l + 15, 160}}));
    }
    EXPECT_DOUBLE_EQ(hero().zoom, 0.9) << "the mirror scale is not stored";
}

TEST_F(RenderSceneReflections, ShapePassesRenderEachActiveShapeCutToItsQuad) {
    engine->targets = createRenderTargets(*engine->canvas, 640);
    engine->effects.FxShapesEnabled = true;
    render.frameParity = 1;
    hero().zoom = 1.0;
    // A copy of the hero stands in the same place with its own pictures loaded, so its absence
    // from the calls can come only from its look.
    Rroomchar& ghost = engine->world.chars[2];  // wears a look without reflections
    ghost = hero();
    ghost.instance = "ghost";
    ghost.sourcenum = 2;
    addImage("cha2_front", 30, 60);
    addImage("cha2_back", 30, 60);
    shape(1).active = true;
    shape(1).style = 0;
    for (int c = 1; c <= 4; ++c)
        shape(1).ecken[c] = {100 * c, 200 + c};
    shape(2).active = true;
    shape(2).style = 1;
    shape(2).middle = 12;
    // Has a floor style like shape 1 but is inactive, so it must add no calls at all, not even a
    // clear.
    shape(3).active = false;
    shape(3).style = 0;

    drawFxShapePasses(*engine, drawing());

    const RenderTargets& t = engine->targets;
    const int floor = t.FloorShapeTargets[1];  // this frame's member: base + 0 at parity 1
    const int mirror = t.MirrorShapeTargets[2];
    const int mask = t.ShapeMask;
    using K = CanvasCall::Kind;
    // Each shape takes six calls: clear its target, draw the figure, then build the mask and apply
    // it. The mask is filled opaque, the quad is erased from it, and drawing it with Eraser
    // removes what lies outside the quad. Both shapes share one mask, so it has to be rebuilt
    // between them.
    const struct {
        K kind;
        int target;
        int texture;
        BlendEffect blend;
    } expected[] = {
        {K::Clear, floor, -1, BlendEffect::Normal},
        {K::TexMap, floor, front, BlendEffect::Normal},
        {K::Clear, mask, -1, BlendEffect::Normal},
        {K::FillRect, mask, -1, BlendEffect::Normal},
        {K::FillQuad, mask, -1, BlendEffect::Eraser},
        {K::TexMap, floor, mask, BlendEffect::Eraser},
        {K::Clear, mirror, -1, BlendEffect::Normal},
        {K::TexMap, mirror, back, BlendEffect::Normal},
        {K::Clear, mask, -1, BlendEffect::Normal},
        {K::FillRect, mask, -1, BlendEffect::Normal},
        {K::FillQuad, mask, -1, BlendEffect::Eraser},
        {K::TexMap, mirror, mask, BlendEffect::Eraser},
    };
    const auto& calls = canvas().calls;
    ASSERT_EQ(calls.size(), std::size(expected));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].kind, expected[i].kind);
        EXPECT_EQ(calls[i].target, expected[i].target);
        // The -1 textures in the table belong to clears and fills, which are not compared by
        // texture.
        if (expected[i].kind == K::TexMap) {
            EXPECT_EQ(calls[i].texture, expected[i].texture);
        }
        EXPECT_EQ(calls[i].blend, expected[i].blend);
    }
    // The shape's target starts fully transparent, whereas the mask starts opaque, so that only
    // the erased quad lets the figure remain.
    EXPECT_EQ(calls[0].colours, allCorners(0x00000000));
    EXPECT_EQ(calls[2].colours, allCorners(0xFFFFFFFF));
    EXPECT_EQ(calls[3].colours[0], 0xFF000000u);
    // The mask quad is the shape's corners in view coordinates.
    EXPECT_EQ(calls[4].dest, (Quad{Vec2{70, 191}, Vec2{170, 192}, Vec2{270, 193}, Vec2{370, 194}}));
}

// A character's layer is its y divided by the grid of 20, and it is reflected when that layer is
// at least the mirror's middle.
TEST_F(RenderSceneReflections, MirrorShowsOnlyCharactersAtOrBelowItsDepth) {
    engine->targets = createRenderTargets(*engine->canvas, 640);
    engine->effects.FxShapesEnabled = true;
    shape(2).active = true;
    shape(2).style = 1;
    struct Case {
        float y;
        int middle;
        bool shown;
    } cases[] = {
        {300, 15, true},                    // layer 15
        {300, 16, false},                   // in front of the mirror
        {250, 12, true},                    // depth 12.5 rounds to layer 12 (halves to even)
        {250, 13, false}, {270, 14, true},  // 13.5 rounds to 14
        {990, 1, false},                    // layer 50: beyond the last layer
    };
    for (const Case& c : cases) {
        hero().position.y = c.y;
        shape(2).middle = c.middle;
        canvas().calls.clear();
        drawFxShapePasses(*engine, drawing());
        int reflections = 0;
        // Only draws of the back picture count; the clears and the mask's own TexMap may occur
        // whether or not the character is shown.
        for (const CanvasCall& call : canvas().calls)
            reflections += call.kind == CanvasCall::Kind::TexMap && call.texture == back;
        EXPECT_EQ(reflections, c.shown ? 1 : 0) << c.y << " " << c.middle;
    }
}

}  // namespace
}  // namespace qm
