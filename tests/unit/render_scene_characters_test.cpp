/*
 * Checks how characters are placed, mirrored, scaled, lit and ordered when the scene is drawn. A
 * character's slot gives its position and stored zoom, its look gives the frame and foot point,
 * and both end up in a recorded canvas call. Some tests call DrawCharacter directly to fix the
 * mirroring, others go through DrawScene to cover selection and depth order. Scale is computed in
 * a separate step, storeCharacterZooms, which has to run before drawing if the zoom is to follow
 * the depth.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "game/character_scale.h"
#include "game/engine.h"
#include "render/headless_canvas.h"
#include "render/image_store.h"
#include "render/scene.h"
#include "render/scene_characters.h"
#include "scene_world.h"

namespace qm {
namespace {

using test::imageFrame;

// A 640 x 480 game (grid 20, fine grid 10) with the room "hall" (depth lines 10 and 20,
// zoomfactor 5, view at (30, 10)) and a look whose animation 1 shows "body" (30 x 60) at
// (2, 0) with its foot point at (15, 60) in a 40 pixels wide animation.
class RenderSceneCharacters : public test::SceneTest {
  protected:
    void SetUp() override {
        World& w = engine->world;
        Rroom& room = hall();
        room.position = {30, 10};
        room.deepline1 = 10;
        room.deepline2 = 20;
        room.zoomfactor = 5;
        Rcharacter& look = w.looks[1];
        look.name = "hero";
        look.width[1] = 40;
        look.middle[1] = {15, 60};
        look.frame.set(1, 1, imageFrame("body", 2));
    }

    // Puts a character with the shared look 1 into a slot, facing direction 1 at charzoom 100. The
    // stored zoom is left alone, so a test that needs a definite scale sets it or calls
    // storeCharacterZooms.
    Rroomchar& place(int slot, float x, float y) {
        Rroomchar& ch = engine->world.chars[slot];
        ch.instance = "c" + std::to_string(slot);
        ch.iswhere = "hall";
        ch.sourcenum = 1;
        ch.position = {x, y};
        ch.aktion = 1;
        ch.startdirection = 1;
        ch.charzoom_ist = 100;
        // A slot placed again in a loop keeps its first image. The key contains the slot, so
        // characters sharing one look still have distinct pictures.
        if (!imageIds.count(slot))
            imageIds[slot] = addImage("cha" + std::to_string(slot) + "_body", 30, 60);
        return ch;
    }

    std::map<int, int> imageIds;  // slot -> canvas id of its body image
};

TEST_F(RenderSceneCharacters, MirroredFrameExchangesCornersAndReflectsOffsets) {
    place(1, 200, 300).zoom = 1.0;
    struct Case {
        bool mirrored;
        Quad dest;
    } cases[] = {
        // x = 200 + 2 - 30 - 15 = 157; y = 300 - 10 - 60 = 230.
        {false, {Vec2{157, 230}, Vec2{187, 230}, Vec2{187, 290}, Vec2{157, 290}}},
        // Foot point 40 - 15 = 25, image offset 40 - 2 - 30 = 8: x = 200 + 8 - 30 - 25 = 153;
        // the left and right corners change places.
        {true, {Vec2{183, 230}, Vec2{153, 230}, Vec2{153, 290}, Vec2{183, 290}}},
    };
    for (const Case& c : cases) {
        canvas().calls.clear();
        DrawCharacter(*engine, drawing(), 1, c.mirrored);
        ASSERT_EQ(canvas().calls.size(), 1u);
        EXPECT_EQ(canvas().calls[0].dest, c.dest) << c.mirrored;
        // The texels stay unflipped; the mirroring comes from the exchanged destination corners
        // alone.
        EXPECT_EQ(canvas().calls[0].texels, rectQuad(0, 0, 30, 60));
    }
}

TEST_F(RenderSceneCharacters, FacingLeftMirrorsOnlyLooksWithoutLeftAnimations) {
    place(1, 200, 300);
    struct Case {
        int direction;
        bool useleft;
        bool mirrored;
    } cases[] = {{4, false, true}, {4, true, false}, {3, false, false}, {1, false, false}};
    for (const Case& c : cases) {
        engine->world.chars[1].startdirection = static_cast<uint8_t>(c.direction);
        engine->world.looks[1].useleft = c.useleft;
        EXPECT_EQ(drawnMirrored(*engine, 1), c.mirrored) << c.direction << " " << c.useleft;
    }
}

TEST_F(RenderSceneCharacters, PerspectiveScaleComesFromTheStoredZoom) {
    struct Case {
        const char* what;
        float y;
        int charzoom;
        Quad texels;
        Quad dest;
    } cases[] = {
        // Depth 15 of 20-pixel rows, halfway between the lines: q = 0.75. Offsets about the
        // foot point: x' = trunc(0.25 x 15 + 0.75 x 2) = 5, y' = trunc(0.25 x 60) = 15.
        {"between the lines", 300, 100, rectQuad(0, 0, 30, 60),
         rectQuad(200 + 5 - 30 - 15, 300 + 15 - 10 - 60, 22, 45)},
        // On the far line and above it: q = 0.5; x' = trunc(7.5 + 1) = 8, y' = 30.
        {"on the far line", 200, 100, rectQuad(0, 0, 30, 60),
         rectQuad(200 + 8 - 30 - 15, 200 + 30 - 10 - 60, 15, 30)},
        {"above the far line", 100, 100, rectQuad(0, 0, 30, 60),
         rectQuad(200 + 8 - 30 - 15, 100 + 30 - 10 - 60, 15, 30)},
        {"below the near line", 500, 100, rectQuad(0, 0, 30, 60),
         rectQuad(200 + 2 - 30 - 15, 500 - 10 - 60, 30, 60)},
        // q = 1.5 grows the figure and samples 0.5 texels less: x' = trunc(-7.5 + 3) = -4,
        // y' = -30.
        {"zoomed beyond full size", 500, 150, rectQuad(0, 0, 29.5f, 59.5f),
         rectQuad(200 - 4 - 30 - 15, 500 - 30 - 10 - 60, 45, 90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The zoom has to be stored before DrawScene, which uses it as it finds it. In each case
        // the bottom edge is y - 10: for y = 300 it is 245 + 45 = 290, so the feet stay put while
        // the figure shrinks or grows around them.
        place(1, 200, c.y).charzoom_ist = c.charzoom;
        storeCharacterZooms(*engine);
        canvas().calls.clear();
        DrawScene(*engine, drawing());
        ASSERT_EQ(canvas().calls.size(), 1u);
        EXPECT_EQ(canvas().calls[0].texels, c.texels);
        EXPECT_EQ(canvas().calls[0].dest, c.dest);
    }
}

TEST_F(RenderSceneCharacters, StoppedZoomKeepsTheFrozenScaleAndDrawingChangesNoZoom) {
    Rroomchar& ch = place(1, 200, 500);  // full size by depth
    ch.zoom = 0.5;
    ch.stopzoom = true;
    storeCharacterZooms(*engine);
    DrawScene(*engine, drawing());
    ASSERT_EQ(canvas().calls.size(), 1u);
    // The depth at y = 500 would give full size, so a width of 30 x 0.5 = 15 shows that the store
    // step left the frozen zoom alone.
    EXPECT_EQ(canvas().calls[0].dest[2].x - canvas().calls[0].dest[0].x, 15);

    // With the stop lifted, a store step would raise the zoom to 1.0; drawing alone leaves it at
    // 0.5.
    ch.stopzoom = false;
    DrawScene(*engine, drawing());  // no zoom store of its own
    EXPECT_DOUBLE_EQ(engine->world.chars[1].zoom, 0.5);
}

TEST_F(RenderSceneCharacters, WholeTexelsWithoutSmoothScaling) {
    place(1, 200, 500).zoom = 1.5;
    engine->effects.SmoothScaling = false;
    DrawCharacter(*engine, drawing(), 1, false);
    ASSERT_EQ(canvas().calls.size(), 1u);
    // The 29.5 x 59.5 texels that smooth scaling samples at this zoom lose their fraction and
    // become 29 x 59.
    EXPECT_EQ(canvas().calls[0].texels, rectQuad(0, 0, 29, 59));
}

TEST_F(RenderSceneCharacters, EqualDepthsDrawInSlotOrderAfterShallowerOnes) {
    // Fine grid 10: all three are in layer 30.
    place(1, 100, 301);
    place(2, 200, 300);
    place(3, 300, 300);
    place(4, 400, 296);
    DrawScene(*engine, drawing());
    ASSERT_EQ(canvas().calls.size(), 4u);
    // Depth 296 goes first despite having the highest slot, 2 and 3 tie at 300 and keep slot
    // order, and 301 goes last: inside a layer the exact y still counts.
    const int order[] = {4, 2, 3, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(canvas().calls[i].texture, imageIds[order[i]]) << i;
}

TEST_F(RenderSceneCharacters, SharedCostumeCacheIsCheckedAgainstEachCharactersKey) {
    place(1, 100, 500).zoom = 1.0;
    place(2, 300, 500).zoom = 1.0;
    DrawCharacter(*engine, drawing(), 1, false);
    DrawCharacter(*engine, drawing(), 2, false);
    // Both characters use frame (1, 1) of look 1 and so share one cached lookup. Without a check
    // against the key, the second draw would show the picture of slot 1; going back to slot 1
    // covers the opposite change.
    DrawCharacter(*engine, drawing(), 1, false);
    ASSERT_EQ(canvas().calls.size(), 3u);
    EXPECT_EQ(canvas().calls[0].texture, imageIds[1]);
    EXPECT_EQ(canvas().calls[1].texture, imageIds[2]);
    EXPECT_EQ(canvas().calls[2].texture, imageIds[1]);
}

TEST_F(RenderSceneCharacters, LightAlphaAndClassicDarkHole) {
    Rroomchar& ch = place(1, 200, 500);
    ch.zoom = 1.0;
    ch.lightist[1] = 255;
    ch.lightist[2] = 51;
    ch.lightist[3] = 0;
    ch.alphaist = 128;
    engine->world.rooms[1].lightist = Array1<int32_t, 3>::filled(200);

    DrawCharacter(*engine, drawing(), 1, false);
    engine->effects.classicDark = true;
    DrawCharacter(*engine, drawing(), 1, false);

    ASSERT_EQ(canvas().calls.size(), 2u);
    // 255 x 200 / 255 = 200; 51 x 200 / 255 = 40.
    EXPECT_EQ(canvas().calls[0].colours, allCorners(0x80C82800));
    EXPECT_EQ(canvas().calls[0].blend, BlendEffect::Normal);
    // The light of 200 and 40 and the alpha of 128 no longer count: the figure is drawn opaque
    // white with the eraser blend.
    EXPECT_EQ(canvas().calls[1].colours, allCorners(0xFFFFFFFF));
    EXPECT_EQ(canvas().calls[1].blend, BlendEffect::Eraser);
}

TEST_F(RenderSceneCharacters, OnlyCharactersOfThisRoomWithinTheFirst127SlotsAndLayers) {
    place(1, 100, 500);
    place(2, 100, 500).iswhere = "garden";
    // Slot 128 has the right room, depth and picture, so its number alone keeps it out.
    place(128, 100, 500);
    place(3, 100, 975);  // fine layer 97: beyond the last layer
    DrawScene(*engine, drawing());
    ASSERT_EQ(canvas().calls.size(), 1u);
    EXPECT_EQ(canvas().calls[0].texture, imageIds[1]);
}

}  // namespace
}  // namespace qm
