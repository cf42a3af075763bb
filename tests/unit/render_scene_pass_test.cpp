/*
 * Checks what DrawScene puts on the canvas as a whole and in which order: the loading screen, or
 * the room with its backgrounds, objects, characters, shape reflections and animation, followed by
 * margin bars and the sliding snapshot where they apply. The helpers add objects and characters
 * and remember each image's canvas id under a readable name. After a draw, drawn() turns the
 * recorded calls back into a list of names for order checks, and callOf() picks out one call for
 * its position and colour.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/engine.h"
#include "render/headless_canvas.h"
#include "render/image_store.h"
#include "render/render_targets.h"
#include "render/scene.h"
#include "scene_world.h"

namespace qm {
namespace {

using test::imageFrame;

// A 640 x 480 game (fine grid 10) showing the room "hall".
class RenderScenePass : public test::SceneTest {
  protected:
    void SetUp() override {
        Rroom& room = hall();
        room.mainimage = "hall";
        room.position = {31, 15};
        ids["hall"] = addImage("roo_hall", 80, 60);
    }

    // An object of the room with its own definition showing the image of its name.
    Rroomobj& addObject(const std::string& name, int viewstyle, int layer = 0) {
        Rroom& room = engine->world.rooms[1];
        // One index serves both the object and its definition, and raising maxobj makes the new
        // entry count as part of the room.
        const int j = ++room.maxobj;
        Robj& def = engine->world.objs[j];
        def.name = name;
        def.frame.set(1, 1, imageFrame(name));
        Rroomobj& obj = room.objekt[j];
        obj.instance = name;
        obj.sourcenum = j;
        obj.zustand = 1;
        obj.viewstyle = viewstyle;
        obj.middleplus = layer;
        ids[name] = addImage("roo_" + name, 10, 10);
        return obj;
    }

    // Each slot gets a look of its own with the same number, so the characters have distinct image
    // keys and drawn() can tell them apart by name.
    void addCharacter(int slot, const std::string& name, float y) {
        Rcharacter& look = engine->world.looks[slot];
        look.name = name;
        look.frame.set(1, 1, imageFrame(name));
        Rroomchar& ch = engine->world.chars[slot];
        ch.instance = name;
        ch.iswhere = "hall";
        ch.sourcenum = slot;
        ch.position = {100, y};
        ch.aktion = 1;
        ch.charzoom_ist = 100;
        ids[name] = addImage("cha" + std::to_string(slot) + "_" + name, 10, 10);
    }

    // The names of the images drawn, in order ("target:N" for a render target).
    std::vector<std::string> drawn() {
        // The recorded calls hold only canvas ids, so the name-to-id map is turned round here.
        // Bars and text are calls of another kind and are left out of the list.
        std::map<int, std::string> names;
        for (const auto& [name, id] : ids)
            names[id] = name;
        std::vector<std::string> out;
        for (const CanvasCall& call : canvas().calls) {
            if (call.kind != CanvasCall::Kind::TexMap) continue;
            auto it = names.find(call.texture);
            out.push_back(it != names.end() ? it->second
                                            : "target:" + std::to_string(call.texture));
        }
        return out;
    }

    // Returns the first draw of the image. The reference points into the canvas's call list, so it
    // must not be used after the list is cleared. An image that was not drawn ends the test with
    // an exception.
    const CanvasCall& callOf(const std::string& name) {
        for (const CanvasCall& call : canvas().calls) {
            if (call.kind == CanvasCall::Kind::TexMap && call.texture == ids.at(name)) return call;
        }
        throw std::runtime_error(name + " not drawn");
    }

    Rroom& room() { return engine->world.rooms[1]; }

    std::map<std::string, int> ids;
};

TEST_F(RenderScenePass, LoadingScreenFadesThePictureAndStatusText) {
    engine->frame.loadingImage = addImage("sys_loading", 101, 50);
    engine->frame.loadingWidth = 101;
    engine->frame.loadingHeight = 50;
    engine->frame.loadingFade = 120;
    engine->world.globals.LoadStatusText = "Loading rooms";
    struct Case {
        EngineState state;
        bool text;
    } cases[] = {{EngineState::prepreloading, true},
                 {EngineState::preloading, false},
                 {EngineState::loading, true},
                 {EngineState::isloading, true},
                 {EngineState::loadingdone, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        engine->world.globals.EngineState = c.state;
        // Reset for each state, so the flag checked below must have been set by this draw.
        render.loadingImageDrawn = false;
        canvas().calls.clear();
        DrawScene(*engine, drawing());
        ASSERT_EQ(canvas().calls.size(), c.text ? 2u : 1u);
        const CanvasCall& picture = canvas().calls[0];
        EXPECT_EQ(picture.texture, engine->frame.loadingImage);
        // Centred by halves: 320 - 50 .. 320 + 50, 240 - 25 .. 240 + 25.
        EXPECT_EQ(picture.dest, rectQuad(270, 215, 100, 50));
        // Halving 101 gives 50 on each side, so all 101 texels are squeezed into a width of 100.
        EXPECT_EQ(picture.texels, rectQuad(0, 0, 101, 50));
        EXPECT_EQ(picture.colours, allCorners(0x78FFFFFF));
        EXPECT_TRUE(render.loadingImageDrawn);
        if (c.text) {
            const CanvasCall& text = canvas().calls[1];
            EXPECT_EQ(text.kind, CanvasCall::Kind::Text);
            EXPECT_EQ(text.text, "Loading rooms");
            // The headless system font is 8 pixels a character: 320 - 104 div 2.
            EXPECT_EQ(text.dest[0], (Vec2{268, 460}));
            EXPECT_EQ(text.colours, allCorners(0x78FFFFFF));
        }
    }
}

TEST_F(RenderScenePass, RoomIsDrawnBackToFrontWithDepthLayers) {
    room().paraimage = "sky";
    ids["sky"] = addImage("roo_sky", 80, 60);
    addObject("front", 2);
    addObject("back", 0);
    addObject("deeper", 1, 31);
    addObject("layer30", 1, 30);
    // Its picture is loaded and its layer is in use, so state 0 is what keeps it out of the list.
    addObject("hidden", 1, 30).zustand = 0;
    addCharacter(1, "walker", 305);  // fine depth 30.5: still layer 30, behind "stander"
    addCharacter(2, "stander", 300);
    engine->animation.active = true;
    engine->animation.count = 2;
    engine->animation.anipos = 2;
    engine->animation.display = {5, 6, 320, 240};
    ids["movie"] = addImage("ani_intro2.png", 64, 48);
    // The animation holds record indices, and byKey gives a list of them for each key. With anipos
    // at 2, this is the entry shown.
    engine->animation.images[2] = engine->images.byKey.at("ani_intro2.png").front();

    DrawScene(*engine, drawing());

    // Style 0 lies behind the depth layers and style 2 in front of them. Within layer 30 the
    // object comes before the characters, which go by y: 300 before 305. The animation is drawn
    // over the whole room.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"sky", "hall", "back", "layer30", "stander",
                                                 "walker", "deeper", "front", "movie"}));
    // The parallax layer scrolls at half the view's speed, the background with it.
    EXPECT_EQ(callOf("sky").dest[0], (Vec2{-15, -7}));
    EXPECT_EQ(callOf("hall").dest[0], (Vec2{-31, -15}));
    EXPECT_EQ(callOf("movie").dest, rectQuad(5, 6, 320, 240));
    EXPECT_EQ(callOf("movie").texels, rectQuad(0, 0, 64, 48));
}

TEST_F(RenderScenePass, BackgroundsInRoomLightShakenAndSlid) {
    room().paraimage = "sky";
    room().wx = 20;
    room().lightist[1] = 10;
    room().lightist[2] = 20;
    room().lightist[3] = 30;
    ids["sky"] = addImage("roo_sky", 80, 60);
    engine->characters.ShakeOffset = {3, -2};
    engine->room.SlideOffset = {40, 0};

    DrawScene(*engine, drawing());

    // Only the view's share is halved; shake, slide and wx count in full for both. That makes x =
    // 20 - 15 + 3 + 40 = 48 here and 20 - 31 + 3 + 40 = 32 for the background.
    EXPECT_EQ(callOf("sky").dest[0], (Vec2{20 - 15 + 3 + 40, -7 - 2}));
    EXPECT_EQ(callOf("hall").dest[0], (Vec2{20 - 31 + 3 + 40, -15 - 2}));
    // The room light of 10, 20 and 30 goes straight into the colour bytes 0A, 14 and 1E, with full
    // alpha.
    EXPECT_EQ(callOf("hall").colours, allCorners(0xFF0A141E));
    EXPECT_EQ(callOf("sky").colours, allCorners(0xFF0A141E));
}

TEST_F(RenderScenePass, ClassicDarkDropsTheParallaxAndBlackensTheBackground) {
    room().paraimage = "sky";
    ids["sky"] = addImage("roo_sky", 80, 60);
    engine->effects.classicDark = true;
    DrawScene(*engine, drawing());
    EXPECT_EQ(drawn(), (std::vector<std::string>{"hall"}));
    EXPECT_EQ(callOf("hall").colours, allCorners(0xFF000000));
}

TEST_F(RenderScenePass, ShapeReflectionsOfThePreviousFrameJoinTheScene) {
    engine->targets = createRenderTargets(*engine->canvas, 640);
    engine->effects.FxShapesEnabled = true;
    render.frameParity = 1;
    Rfxshape& floor = room().fxshape[1];
    floor.active = true;
    floor.style = 0;
    floor.strength = 0x1C8;
    Rfxshape& mirror = room().fxshape[3];
    mirror.active = true;
    mirror.style = 1;
    mirror.middle = 15;  // scene layer 30
    mirror.strength = 40;
    addObject("back", 0);
    addObject("layer30", 1, 30);
    addObject("layer29", 1, 29);

    DrawScene(*engine, drawing());

    const RenderTargets& t = engine->targets;
    // The previous frame's member at parity 1 is base + 1.
    const std::string floorTarget = "target:" + std::to_string(t.FloorShapeTargets[1] + 1);
    const std::string mirrorTarget = "target:" + std::to_string(t.MirrorShapeTargets[3] + 1);
    // The floor shape lies in front of the back objects but behind the depth layers shown. The
    // mirror shape opens its own layer 30, after layer29 and before the object that shares the
    // layer.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"hall", "back", floorTarget, "layer29",
                                                 mirrorTarget, "layer30"}));
    for (const CanvasCall& call : canvas().calls) {
        if (call.texture == t.FloorShapeTargets[1] + 1) {
            EXPECT_EQ(call.dest, rectQuad(0, 0, 640, 480));
            EXPECT_EQ(call.colours, allCorners(0xC8FFFFFF)) << "the low byte of the strength";
        }
    }

    // Both shapes stay active, so the effect switch alone removes them from the next draw.
    engine->effects.FxShapesEnabled = false;
    canvas().calls.clear();
    DrawScene(*engine, drawing());
    EXPECT_EQ(drawn(), (std::vector<std::string>{"hall", "back", "layer29", "layer30"}));
}

TEST_F(RenderScenePass, MarginBarsBesideANarrowRoomOfAWideGame) {
    room().wx = 100;
    for (bool widescreen : {false, true}) {
        engine->game.widescreen = widescreen;
        canvas().calls.clear();
        DrawScene(*engine, drawing());
        std::vector<Quad> bars;
        for (const CanvasCall& call : canvas().calls) {
            if (call.kind == CanvasCall::Kind::FillRect) {
                bars.push_back(call.dest);
                EXPECT_EQ(call.colours, allCorners(0xFF000000));
            }
        }
        if (widescreen) {
            // The left bar covers 0 to wx = 100. The right one starts at 640 - 100 = 540, and its
            // width of 640 runs past the edge of the game.
            EXPECT_EQ(bars,
                      (std::vector<Quad>{rectQuad(0, 0, 100, 480), rectQuad(540, 0, 640, 480)}));
        } else {
            EXPECT_TRUE(bars.empty());
        }
    }
}

TEST_F(RenderScenePass, ViewSlideMovesTheSnapshotOutOnEachMovingAxis) {
    engine->targets = createRenderTargets(*engine->canvas, 640);
    const int snapshot = engine->targets.TransitionSnapshot;
    struct Case {
        TPoint slide;
        std::vector<Vec2> corners;
    } cases[] = {
        {{0, 0}, {}},
        {{100, 0}, {{-540, 0}}},
        {{-100, 0}, {{540, 0}}},
        {{0, 60}, {{0, -420}}},
        {{30, -60}, {{-610, 0}, {0, 420}}},
    };
    // The snapshot sits one full screen from the slide offset, against the sign of the slide: 100
    // gives 100 - 640 = -540, and -100 gives -100 + 640 = 540. Vertically the distance is 480. A
    // slide on both axes draws it twice, once per axis with the other coordinate at 0, and a slide
    // of zero draws none.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slide.x << "," << c.slide.y);
        engine->room.SlideOffset = c.slide;
        // The snapshot has to appear in the empty screen state too, where the room itself is not
        // drawn.
        for (const ScreenState screen : {ScreenState::voll, ScreenState::leer}) {
            engine->tick.ScreenState = screen;
            canvas().calls.clear();
            DrawScene(*engine, drawing());
            std::vector<Vec2> corners;
            for (const CanvasCall& call : canvas().calls) {
                if (call.kind != CanvasCall::Kind::TexMap || call.texture != snapshot) continue;
                corners.push_back(call.dest[0]);
                EXPECT_EQ(call.dest[2].x - call.dest[0].x, 640);
                EXPECT_EQ(call.texels, rectQuad(0, 0, 640, 480));
            }
            EXPECT_EQ(corners, c.corners) << screen;
        }
    }
}

TEST_F(RenderScenePass, EmptyScreenShowsNoRoom) {
    engine->tick.ScreenState = ScreenState::leer;
    DrawScene(*engine, drawing());
    EXPECT_TRUE(drawn().empty());
}

}  // namespace
}  // namespace qm
