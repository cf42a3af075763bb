#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/engine.h"
#include "gl_scene_world.h"
#include "render/frame_render.h"
#include "render/render_targets.h"
#include "render/screen_change_draw.h"

namespace qm {
namespace {

using test::colourNear;
using test::Pixels;
using test::solid;

constexpr Argb kBlack = 0xFF000000;
constexpr Argb kWhite = 0xFFFFFFFF;
constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kBlue = 0xFF0000FF;

struct Probe {
    int x;
    int y;
    Argb colour;
};

// The transition overlays drawn over a white screen of the 160 x 120 test game.
class GlScreenChange : public test::GlSceneTest {
  protected:
    // The hole picture of the circle: a clear disc filling 512 x 512, black around it.
    void loadHole() {
        const auto file = dir / "hole.png";
        test::writePicture(file, 512, 512, [](int x, int y) {
            const double dx = (x + 0.5 - 256) / 256, dy = (y + 0.5 - 256) / 256;
            return dx * dx + dy * dy < 1 ? Argb{0} : kBlack;
        });
        engine->frame.holeImage = canvas().loadImage(file, true);
        ASSERT_GE(engine->frame.holeImage, 0);
    }

    Pixels overlay(int type, ScreenState screen, int fade, int width = kGameWidth,
                   int height = kGameHeight, int target = -1) {
        engine->room.ScreenChangeType = type;
        engine->room.FadeValue = fade;
        engine->tick.ScreenState = screen;
        if (target < 0) target = engine->targets.EffectScratch + 7;
        return drawInto(
            target, kWhite, [&] { DrawScreenChange(*engine, drawing()); }, width, height);
    }

    // Fills the snapshot with one colour, as if the last scene had been all of it.
    void snapshotOf(Argb colour) {
        drawInto(engine->targets.TransitionSnapshot, colour, [] {});
    }
};

TEST_F(GlScreenChange, EachTypeCoversWhatItsFadeValueSays) {
    struct Case {
        const char* what;
        int type;
        ScreenState screen;
        int fade;
        bool hole;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"direct draws nothing", 0, ScreenState::fadein, 40, false, {{80, 60, kWhite}}},
        {"fadeblack at 128 is half black",
         1,
         ScreenState::fadein,
         128,
         false,
         {{0, 0, 0xFF808080}, {159, 119, 0xFF808080}}},
        {"fadeblack fading out", 1, ScreenState::fadeout, 0, false, {{80, 60, kBlack}}},
        {"fadeblack on a full screen draws nothing",
         1,
         ScreenState::voll,
         0,
         false,
         {{80, 60, kWhite}}},
        {"rectangle at 0 is all black",
         2,
         ScreenState::fadein,
         0,
         false,
         {{0, 0, kBlack}, {80, 60, kBlack}, {159, 119, kBlack}}},
        {"rectangle at 255 is clear",
         2,
         ScreenState::fadein,
         255,
         false,
         {{0, 0, kWhite}, {80, 60, kWhite}, {159, 119, kWhite}}},
        // v = 127: a frame 30 pixels high at the top and bottom, 40 wide at the sides.
        {"rectangle at 128",
         2,
         ScreenState::fadein,
         128,
         false,
         {{80, 29, kBlack},
          {80, 30, kWhite},
          {80, 89, kWhite},
          {80, 90, kBlack},
          {39, 60, kBlack},
          {40, 60, kWhite},
          {119, 60, kWhite},
          {120, 60, kBlack}}},
        // The hole spans (40, 30) to (120, 90); without its picture only the borders show.
        {"circle at 64 without the hole picture",
         3,
         ScreenState::fadein,
         64,
         false,
         {{80, 60, kWhite},
          {42, 32, kWhite},
          {80, 29, kBlack},
          {80, 30, kWhite},
          {39, 60, kBlack},
          {40, 60, kWhite},
          {119, 60, kWhite},
          {120, 60, kBlack},
          {80, 90, kBlack}}},
        {"circle at 64 shows the hole's shape",
         3,
         ScreenState::fadein,
         64,
         true,
         {{80, 60, kWhite}, {42, 32, kBlack}, {80, 31, kWhite}, {80, 29, kBlack}}},
        // At 128 the hole fills the screen exactly: its disc touches the edges' middles.
        {"circle at 128",
         3,
         ScreenState::fadein,
         128,
         true,
         {{80, 60, kWhite}, {80, 10, kWhite}, {5, 5, kBlack}, {154, 114, kBlack}}},
        // Bands of 12: five closed, the sixth closed for 6 of its rows.
        {"shutters at 200",
         4,
         ScreenState::fadein,
         200,
         false,
         {{80, 0, kBlack},
          {80, 59, kBlack},
          {80, 65, kBlack},
          {80, 66, kWhite},
          {80, 119, kWhite}}},
        {"shutters at 90 close every band",
         4,
         ScreenState::fadeout,
         90,
         false,
         {{80, 11, kBlack}, {80, 119, kBlack}}},
        // k = 32: the black has swept half of the top-right quarter.
        {"clock at 223",
         5,
         ScreenState::fadein,
         223,
         false,
         {{90, 10, kBlack},
          {150, 50, kWhite},
          {70, 10, kWhite},
          {120, 90, kWhite},
          {40, 90, kWhite}}},
        {"clock at 0 is all black",
         5,
         ScreenState::fadeout,
         0,
         false,
         {{150, 10, kBlack}, {150, 110, kBlack}, {10, 110, kBlack}, {10, 10, kBlack}}},
        {"an empty screen is black whatever the type",
         0,
         ScreenState::leer,
         0,
         false,
         {{0, 0, kBlack}, {159, 119, kBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->frame.holeImage = -1;
        if (c.hole) loadHole();
        const Pixels p = overlay(c.type, c.screen, c.fade);
        for (const Probe& probe : c.probes)
            EXPECT_TRUE(colourNear(p.at(probe.x, probe.y), probe.colour))
                << probe.x << "," << probe.y;
    }
}

TEST_F(GlScreenChange, ShuttersOfATallGameCloseBandByBand) {
    // A game 1080 pixels high needs a target taller than the test game's.
    const int target = canvas().addRenderTargets(1, 2048);
    ASSERT_GE(target, 0);
    engine->world.globals.GameWidth = 8;
    engine->world.globals.GameHeight = 1080;
    const Pixels p = overlay(4, ScreenState::fadein, 90, 8, 1080, target);
    const auto blackRows = [&](int band) {
        int rows = 0;
        for (int y = band * 108; y < (band + 1) * 108; ++y)
            rows += colourNear(p.at(4, y), kBlack) ? 1 : 0;
        return rows;
    };
    EXPECT_EQ(blackRows(0), 108);
    EXPECT_EQ(blackRows(9), 76);
    EXPECT_TRUE(colourNear(p.at(4, 9 * 108 + 75), kBlack));
    EXPECT_TRUE(colourNear(p.at(4, 9 * 108 + 76), kWhite));
}

TEST_F(GlScreenChange, BlendsDrawTheSnapshotOverTheNewRoom) {
    struct Case {
        const char* what;
        int type;
        ScreenState screen;
        int fade;
        Argb centre;
    };
    const Case cases[] = {
        {"before the fade-in passes 0", 6, ScreenState::fadein, -10, kRed},
        {"half way", 7, ScreenState::fadein, 128, 0xFFFF8080},
        {"at the end of the fade-in", 6, ScreenState::fadein, 255, kWhite},
        {"while the old room fades out", 6, ScreenState::fadeout, 100, kRed},
        {"over the black of an empty screen", 6, ScreenState::leer, 0, kRed},
        {"not on a full screen", 6, ScreenState::voll, 255, kWhite},
        {"not for the other types", 1, ScreenState::fadein, 255, kWhite},
    };
    snapshotOf(kRed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(colourNear(overlay(c.type, c.screen, c.fade).at(80, 60), c.centre));
    }
}

// A blend room change through whole frames: the snapshot is taken from the last scene drawn
// before the room changed, once, and fades out over the new room.
TEST_F(GlScreenChange, BlendFadesTheOldRoomOutOverTheNewOne) {
    hall().mainimage = "hall";
    storeImage("roo_hall", kGameWidth, kGameHeight, solid(kRed));
    Rroom& attic = engine->world.rooms[2];
    attic.name = "attic";
    attic.mainimage = "attic";
    storeImage("roo_attic", kGameWidth, kGameHeight, solid(kBlue));

    const auto frameWith = [&](ScreenState screen, int fade) {
        engine->tick.ScreenState = screen;
        engine->room.FadeValue = fade;
        renderFrame(*engine, render);
        // The frame just drawn is the previous one once the pairs have swapped.
        return read(previousFrame(engine->targets.SceneTarget, render.frameParity)).at(80, 60);
    };
    EXPECT_TRUE(colourNear(frameWith(ScreenState::voll, 255), kRed));

    // The room changes within the ticks after that frame.
    engine->room.ScreenChangeType = 6;
    engine->room.snapshotWanted = true;
    engine->world.globals.currentRoom = 2;

    EXPECT_TRUE(colourNear(frameWith(ScreenState::fadein, -10), kRed)) << "the old room";
    EXPECT_FALSE(engine->room.snapshotWanted);
    EXPECT_TRUE(engine->room.snapshotTaken);
    EXPECT_TRUE(colourNear(frameWith(ScreenState::fadein, 128), 0xFF7F0080)) << "half of each";
    EXPECT_TRUE(colourNear(frameWith(ScreenState::fadein, 255), kBlue)) << "the new room";
}

}  // namespace
}  // namespace qm
