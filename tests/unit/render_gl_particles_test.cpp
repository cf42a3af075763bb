/*
 * Draws a small room through the real scene renderer and reads back single pixels to pin how
 * particles are layered, turned, lit and hidden. The fixture overlaps a red particle, a green wall
 * and a blue background at (50, 40), so the colour there tells which of them was drawn last. Tests
 * change the engine state first and then call drawScene(), which renders that state afresh. The
 * picture keys carry a prefix: roo_ for the room and its objects, par_ for particles.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "game/engine.h"
#include "gl_scene_world.h"
#include "scene_world.h"

namespace qm {
namespace {

using test::colourNear;
using test::imageFrame;
using test::Pixels;
using test::solid;

constexpr Argb kBackground = 0xFF0000FF;
constexpr Argb kWall = 0xFF00FF00;
constexpr Argb kDrop = 0xFFFF0000;

// The room "hall" on a blue background, a green 20 x 20 wall (object definition 2) over
// 40..59 x 30..49, and one particle of the definition "drop" (a red 12 x 4 bar, object
// definition 1) whose middle lies at (50, 40).
class GlParticles : public test::GlSceneTest {
  protected:
    void SetUp() override {
        GlSceneTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it has to
        // be checked here before engine is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        Rroom& room = hall();
        room.mainimage = "hall";
        room.maxobj = 1;
        storeImage("roo_hall", kGameWidth, kGameHeight, solid(kBackground));
        World& w = engine->world;
        w.objs[1].name = "drop";
        w.objs[1].frame.set(1, 1, imageFrame("drop", 1, -1));
        storeImage("par_drop", 12, 4, solid(kDrop));
        w.objs[2].name = "wall";
        w.objs[2].frame.set(1, 1, imageFrame("wall"));
        storeImage("roo_wall", 20, 20, solid(kWall));
        Rroomobj& wall = room.objekt[1];
        wall.instance = "wall";
        wall.sourcenum = 2;
        wall.zustand = 1;
        wall.position = {40, 30};
        wall.middleplus = 10;

        // Slots before 7 are left untouched, so drawing has to find a particle that does not sit
        // at the start of the ring.
        Particle& p = engine->particles.ring[7];
        p.active = true;
        p.object = 1;
        p.x = 48.6;  // rounded to 49, plus the frame's offset 1
        p.y = 41.2;  // rounded to 41, less 1
    }

    Rroomobj& wall() { return hall().objekt[1]; }
    Particle& drop() { return engine->particles.ring[7]; }
};

TEST_F(GlParticles, EachViewHasItsPlaceAmongTheLayers) {
    constexpr int kNone = -1;
    struct Case {
        const char* what;
        int view;
        int wallStyle;  // viewstyle of the wall, kNone without it
        Argb seen;      // at the particle's middle
    } cases[] = {
        {"back: under the background", 4, kNone, kBackground},
        {"behind the middle: over the background", 3, kNone, kDrop},
        {"behind the middle: over a back object", 3, 0, kDrop},
        {"behind the middle: under a depth-sorted object", 3, 1, kWall},
        {"behind the front: over a depth-sorted object", 2, 1, kDrop},
        {"behind the front: under a front object", 2, 2, kWall},
        {"front: over a front object", 1, 2, kDrop},
        {"a view out of 1..4 shows nothing", 5, kNone, kBackground},
        {"a view out of 1..4 shows nothing", 0, kNone, kBackground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->particles.emitter.view = c.view;
        // An empty instance takes the wall out of the scene. Each case sets instance, style and
        // view anew, so none depends on the one before it.
        wall().instance = c.wallStyle == kNone ? "" : "wall";
        wall().viewstyle = c.wallStyle;
        const Pixels p = drawScene();
        EXPECT_TRUE(colourNear(p.at(50, 40), c.seen));
    }
}

TEST_F(GlParticles, RotationTurnsThePictureClockwiseAboutItsMiddle) {
    wall().instance.clear();
    struct Case {
        double rotation;
        bool across;  // the bar lies across (else upright)
    } cases[] = {{0.0, true}, {std::numbers::pi / 2, false}, {std::numbers::pi, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        drop().rotation = c.rotation;
        const Pixels p = drawScene();
        EXPECT_TRUE(colourNear(p.at(50, 40), kDrop));
        // The middle lies between two pixels, hence the uneven offsets: 45 and 54 are each one
        // pixel inside the bar's ends.
        for (int d : {-5, 4}) {
            EXPECT_TRUE(colourNear(p.at(50 + d, 40), c.across ? kDrop : kBackground)) << d;
            EXPECT_TRUE(colourNear(p.at(50, 40 + d), c.across ? kBackground : kDrop)) << d;
        }
        // 43 and 57 lie just past the ends 44 and 55, so a stretched or shifted bar would show
        // here.
        for (int d : {-7, 7}) {
            EXPECT_TRUE(colourNear(p.at(50 + d, 40), kBackground)) << d;
            EXPECT_TRUE(colourNear(p.at(50, 40 + d), kBackground)) << d;
        }
    }
    // Clockwise: a quarter turn takes the bar's right end (x + 5) down (y + 5).
    engine->world.objs[1].frame.set(1, 1, imageFrame("halves", 1, -1));
    storeImage("par_halves", 12, 4, [](int x, int) { return x >= 6 ? kDrop : 0xFFFFFFFF; });
    drop().rotation = std::numbers::pi / 2;
    const Pixels p = drawScene();
    EXPECT_TRUE(colourNear(p.at(50, 44), kDrop));
    EXPECT_TRUE(colourNear(p.at(50, 36), 0xFFFFFFFF));
}

TEST_F(GlParticles, RoomLightTintsAndAdditivePicturesAddWhite) {
    wall().instance.clear();
    engine->world.objs[1].frame.set(1, 1, imageFrame("grey", 1, -1));
    storeImage("par_grey", 12, 4, solid(0xFF808080));
    struct Case {
        const char* what;
        bool drawadd;
        Argb seen;
    } cases[] = {
        // Grey 80 80 80 under the light FF 80 40.
        {"tinted by the room's light", false, 0xFF804020},
        // Grey added in full to the background, which the light has turned 00 00 40.
        {"added, without the light", true, 0xFF8080C0},
    };
    // Indices 1 to 3 are red, green and blue. A grey of 128 becomes 128 x 128 / 255 = 64 in green
    // and 128 x 64 / 255 = 32 in blue.
    hall().lightist[1] = 255;
    hall().lightist[2] = 128;
    hall().lightist[3] = 64;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->world.objs[1].drawadd = c.drawadd;
        const Pixels p = drawScene();
        EXPECT_TRUE(colourNear(p.at(50, 40), c.seen));
    }
}

TEST_F(GlParticles, HiddenInClassicDarkAndWithoutARoom) {
    wall().instance.clear();
    // Each state is put back before the next is tried, so only one cause can hide the particle.
    // The first two checks ask only that red is missing; the last has the normal room again and
    // can name the exact colour.
    engine->effects.classicDark = true;
    EXPECT_FALSE(colourNear(drawScene().at(50, 40), kDrop)) << "classic-dark";
    engine->effects.classicDark = false;
    engine->tick.ScreenState = ScreenState::leer;
    EXPECT_FALSE(colourNear(drawScene().at(50, 40), kDrop)) << "leer";
    engine->tick.ScreenState = ScreenState::voll;
    drop().active = false;
    EXPECT_TRUE(colourNear(drawScene().at(50, 40), kBackground)) << "inactive";
}

}  // namespace
}  // namespace qm
