/*
 * Checks how one room object becomes canvas calls: which image its frame resolves to, where it
 * lands, and which colour and blend it gets. DrawRoomObject adds up object position, view, frame
 * offset and room shift, then either shake and slide or, for an interface room, that room's own
 * offset. The image is looked up by prefix and name among the loaded images, and the index found
 * is kept in a cache per frame. Several tests therefore load, unload or replace images between
 * draws to see when the cached index still holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/engine.h"
#include "render/headless_canvas.h"
#include "render/image_store.h"
#include "render/scene_objects.h"
#include "scene_world.h"

namespace qm {
namespace {

using test::imageFrame;

// One room with one object whose state-1 frame shows "lamp" (20 x 10) at offset (3, 4).
class RenderSceneObjects : public test::SceneTest {
  protected:
    void SetUp() override {
        World& w = engine->world;
        Rroom& room = hall();
        room.position = {100, 50};
        room.wx = 7;
        room.maxobj = 1;
        Robj& def = w.objs[1];
        def.name = "lampdef";
        // State 1 and ani_pos[1] = 2 together select this frame, so the indices here must agree
        // with the object's values below.
        def.frame.set(1, 2, imageFrame("lamp", 3, 4));
        Rroomobj& obj = room.objekt[1];
        obj.instance = "lamp";
        obj.sourcenum = 1;
        obj.zustand = 1;
        obj.ani_pos[1] = 2;
        obj.position = {150.5f, 80.25f};
    }

    Rroomobj& object() { return engine->world.rooms[1].objekt[1]; }
    Rframe& frame() { return *engine->world.objs[1].frame.at(1, 2); }
};

TEST_F(RenderSceneObjects, ObjectAtItsPositionInTheMixedLightWithItsAlpha) {
    // storeImage returns an index into the engine's image records, and the record holds the canvas
    // id. The cache keeps the index, while the canvas call shows the id.
    const int index = storeImage("roo_lamp", 20, 10);
    const int id = engine->images.records[index].id;
    engine->world.rooms[1].lightist = Array1<int32_t, 3>::filled(128);
    object().lightist[1] = 255;
    object().lightist[2] = 100;
    object().lightist[3] = 0;
    object().alphaist = 77;

    DrawRoomObject(*engine, drawing(), 1, 1);

    ASSERT_EQ(canvas().calls.size(), 1u);
    const CanvasCall& call = canvas().calls[0];
    EXPECT_EQ(call.texture, id);
    EXPECT_EQ(call.texels, rectQuad(0, 0, 20, 10));
    // position - view + frame offset + wx; red 255 x 128 / 255 = 128, green 100 x 128 / 255
    // = 50.2 -> 50.
    EXPECT_EQ(call.dest, rectQuad(150.5f - 100 + 3 + 7, 80.25f - 50 + 4, 20, 10));
    // Alpha 77 is 0x4D, red 128 is 0x80, green 50 is 0x32 and blue stays 0.
    EXPECT_EQ(call.colours, allCorners(0x4D803200));
    EXPECT_EQ(call.blend, BlendEffect::Normal);
    EXPECT_EQ(render.frameImages.cached(frame(), 1), index);  // the lookup is cached
}

TEST_F(RenderSceneObjects, BlendAndColourByDrawModeAndRoomKind) {
    storeImage("roo_lamp", 20, 10);
    storeImage("tas_lamp", 20, 10);
    // Zero room light turns the mixed colour black, so a case that ignores it stands out as
    // C8FFFF: the object's own red of 200 with green and blue at 255.
    engine->world.rooms[1].lightist = Array1<int32_t, 3>::filled(0);  // a dark room
    object().lightist[1] = 200;
    object().alphaist = 200;
    struct Case {
        const char* what;
        bool drawadd;
        bool classicDark;
        bool taskbar;
        Argb colour;
        BlendEffect blend;
    } cases[] = {
        {"room light applies", false, false, false, 0xC8000000, BlendEffect::Normal},
        {"drawadd ignores the room light", true, false, false, 0xC8C8FFFF, BlendEffect::Add},
        {"classic-dark: black shadow", false, true, false, 0xC8000000, BlendEffect::Shadow},
        {"classic-dark wins over drawadd", true, true, false, 0xC8000000, BlendEffect::Shadow},
        // Opacity 128: round(200 / 255 x 128) = 100; the own light, no room light.
        {"interface room", false, true, true, 0x64C8FFFF, BlendEffect::Normal},
        {"interface room, drawadd", true, false, true, 0x64C8FFFF, BlendEffect::Add},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->world.objs[1].drawadd = c.drawadd;
        engine->effects.classicDark = c.classicDark;
        canvas().calls.clear();
        // The cases use two prefixes on one frame; an empty cache gives each of them a fresh
        // lookup.
        render.frameImages.clear();
        if (c.taskbar) {
            DrawRoomObject(*engine, drawing(), 1, 1,
                           {.prefix = "tas", .opacity = 128, .offset = {0, 400}});
        } else {
            DrawRoomObject(*engine, drawing(), 1, 1);
        }
        ASSERT_EQ(canvas().calls.size(), 1u);
        EXPECT_EQ(canvas().calls[0].colours, allCorners(c.colour));
        EXPECT_EQ(canvas().calls[0].blend, c.blend);
    }
}

TEST_F(RenderSceneObjects, InterfaceRoomsUseTheirPrefixAndOffsetInsteadOfShakeAndSlide) {
    storeImage("roo_lamp", 20, 10);
    const int taskbar = storeImage("tas_lamp", 20, 10);
    engine->characters.ShakeOffset = {5, 5};
    engine->room.SlideOffset = {-9, 0};

    DrawRoomObject(*engine, drawing(), 1, 1, {.prefix = "tas", .opacity = 255, .offset = {2, 400}});

    ASSERT_EQ(canvas().calls.size(), 1u);
    EXPECT_EQ(canvas().calls[0].texture, engine->images.records[taskbar].id);
    // Neither shake nor slide appears in the sum: x is 50.5 + 3 + 7 + 2 = 62.5 and y is 30.25 + 4
    // + 400 = 434.25. The room's wx of 7 still counts.
    EXPECT_EQ(canvas().calls[0].dest,
              rectQuad(150.5f - 100 + 3 + 7 + 2, 80.25f - 50 + 4 + 400, 20, 10));
}

TEST_F(RenderSceneObjects, ShakeSlideAndWholePixelsWithoutSmoothScaling) {
    storeImage("roo_lamp", 20, 10);
    engine->characters.ShakeOffset = {2, -3};
    engine->room.SlideOffset = {10, 0};
    engine->effects.SmoothScaling = false;

    DrawRoomObject(*engine, drawing(), 1, 1);

    ASSERT_EQ(canvas().calls.size(), 1u);
    // 150.5 - 100 + 3 + 2 + 10 + 7 = 72.5 -> 72 (halves to even); 80.25 - 50 + 4 - 3 -> 31.
    EXPECT_EQ(canvas().calls[0].dest, rectQuad(72, 31, 20, 10));
}

TEST_F(RenderSceneObjects, MissingImageDrawsNothingAndIsFoundOnceLoaded) {
    DrawRoomObject(*engine, drawing(), 1, 1);
    EXPECT_TRUE(canvas().calls.empty());
    // After a miss the cache reads -1, and that is not final: the next draw looks again and finds
    // the image once it is loaded.
    EXPECT_EQ(render.frameImages.cached(frame(), 1), -1);
    EXPECT_EQ(engine->images.byKey.count("roo_lamp"), 0u) << "drawing never loads";

    const int index = storeImage("roo_lamp", 20, 10);
    DrawRoomObject(*engine, drawing(), 1, 1);
    EXPECT_EQ(canvas().calls.size(), 1u);
    EXPECT_EQ(render.frameImages.cached(frame(), 1), index);
}

TEST_F(RenderSceneObjects, BothImagesOfAFrameInOrder) {
    const int first = storeImage("roo_lamp", 20, 10);
    const int second = storeImage("roo_glow", 4, 6);
    frame().image2 = "glow";
    // The second image has its own offset, measured from the object and not from the first image:
    // x = 50.5 - 5 + 7 = 52.5 and y = 30.25 + 1 = 31.25.
    frame().x2 = -5;
    frame().y2 = 1;

    DrawRoomObject(*engine, drawing(), 1, 1);

    ASSERT_EQ(canvas().calls.size(), 2u);
    EXPECT_EQ(canvas().calls[0].texture, engine->images.records[first].id);
    EXPECT_EQ(canvas().calls[1].texture, engine->images.records[second].id);
    EXPECT_EQ(canvas().calls[1].dest, rectQuad(150.5f - 100 - 5 + 7, 80.25f - 50 + 1, 4, 6));
}

TEST_F(RenderSceneObjects, AFoundIndexIsLookedUpAgainOnceItsRecordHoldsAnotherPicture) {
    const int lamp = storeImage("roo_lamp", 20, 10);
    DrawRoomObject(*engine, drawing(), 1, 1);
    ASSERT_EQ(render.frameImages.cached(frame(), 1), lamp);

    // The lamp's record is freed and taken by another picture; the lamp comes back elsewhere.
    UnloadImage(*engine, lamp);
    const int other = storeImage("roo_other", 20, 10);
    const int moved = storeImage("roo_lamp", 20, 10);
    // The test rests on the freed record being reused. Only then does the cached index point at a
    // live record with the wrong picture, which a mere check for a loaded image would not notice.
    ASSERT_EQ(other, lamp);
    canvas().calls.clear();
    DrawRoomObject(*engine, drawing(), 1, 1);

    ASSERT_EQ(canvas().calls.size(), 1u);
    EXPECT_EQ(canvas().calls[0].texture, engine->images.records[moved].id);
    EXPECT_EQ(render.frameImages.cached(frame(), 1), moved);

    // The same frame drawn for an interface room finds that room's picture, not the cached one.
    const int taskbar = storeImage("tas_lamp", 20, 10);
    canvas().calls.clear();
    // The cached index still leads to a loaded roo_lamp, so the prefix has to take part in the
    // check; otherwise the interface room would show the room's picture.
    DrawRoomObject(*engine, drawing(), 1, 1, {.prefix = "tas", .opacity = 255, .offset = {}});
    ASSERT_EQ(canvas().calls.size(), 1u);
    EXPECT_EQ(canvas().calls[0].texture, engine->images.records[taskbar].id);
}

}  // namespace
}  // namespace qm
