/*
 * Checks how large a character is drawn at a given depth in a room, and when a frame stores that
 * size in the character's zoom. The first tests call perspectiveScale and depthLayer directly with
 * plain values. The fixture then places three characters in a small world, runs advanceFrameState
 * and reads their zoom afterwards.
 */
#include <gtest/gtest.h>

#include "game/character_scale.h"
#include "game/engine.h"
#include "game/main_tick.h"

namespace qm {
namespace {

TEST(RenderCharacterScale, PerspectiveBetweenTheDepthLines) {
    struct Case {
        const char* what;
        int zoomfactor;
        int charzoom;
        bool dontzoom;
        double depth;
        double scale;
    } cases[] = {
        {"above the far line: the far line's scale", 5, 100, false, 5, 0.5},
        {"on the far line", 5, 100, false, 10, 0.5},
        {"between the lines", 5, 100, false, 15, 0.75},
        {"below the near line: full size", 5, 100, false, 25, 1.0},
        {"zoomfactor 3 shrinks by 0.03", 3, 100, false, 15, 0.85},
        {"zoomfactor 0 shrinks by 0.03", 0, 100, false, 15, 0.85},
        {"the zoom percent scales", 5, 50, false, 25, 0.5},
        {"never below 0.05", 5, 1, false, 5, 0.05},
        {"a look that never zooms", 5, 50, true, 5, 1.0},
    };
    // With the lines at 10 and 20, each unit of depth short of the near line takes zoomfactor
    // percent off the size. At depth 15 and factor 5 that is 5 * 0.05, which leaves 0.75. Depths
    // outside the lines count as the nearer line.
    for (const Case& c : cases) {
        Rroom room;
        room.deepline1 = 10;
        room.deepline2 = 20;
        room.zoomfactor = c.zoomfactor;
        Rroomchar ch;
        ch.charzoom_ist = c.charzoom;
        Rcharacter look;
        look.dontzoom = c.dontzoom;
        EXPECT_DOUBLE_EQ(perspectiveScale(room, ch, &look, c.depth), c.scale) << c.what;
    }
}

// An exact half goes to the lower layer, and anything that would fall below 1 is raised to 1.
TEST(RenderCharacterScale, LayersRoundHalvesDownAndStartAtOne) {
    const std::pair<double, int> cases[] = {{2.5, 2}, {2.51, 3}, {2.49, 2}, {0.2, 1}, {-3, 1}};
    for (auto [depth, layer] : cases)
        EXPECT_EQ(depthLayer(depth), layer) << depth;
}

class RenderCharacterZoomStore : public ::testing::Test {
  protected:
    void SetUp() override {
        World& w = engine.world;
        w.globals.GameHeight = 480;  // grid 20, fine grid 10
        w.globals.EngineState = EngineState::ingame;
        engine.tick.ScreenState = ScreenState::voll;
        Rroom& hall = w.rooms[1];
        hall.name = "hall";
        hall.deepline1 = 10;
        hall.deepline2 = 20;
        hall.zoomfactor = 5;
        w.globals.currentRoom = 1;
        // The depth is y divided by the coarse grid: 300 / 20 = 15.
        place(1, "hall", 300);    // coarse depth 15: 0.75
        place(2, "garden", 300);  // not shown
        // Layers use the fine grid: 1000 / 10 = 100, past the last layer.
        place(3, "hall", 1000);   // below layer 96: never drawn
    }

    void place(int slot, const char* room, float y) {
        Rroomchar& ch = engine.world.chars[slot];
        ch.instance = "c" + std::to_string(slot);
        ch.iswhere = room;
        ch.position = {100, y};
        ch.charzoom_ist = 100;
        // Starts at a value that differs from the scale expected at depth 15, so a stored zoom can
        // be told from an untouched one.
        ch.zoom = 1.0;
    }

    double zoomOf(int slot) const { return engine.world.chars.get(slot).zoom; }

    Engine engine;
};

TEST_F(RenderCharacterZoomStore, EveryFrameStoresTheScaleOfTheCharactersShown) {
    advanceFrameState(engine);
    EXPECT_DOUBLE_EQ(zoomOf(1), 0.75);
    EXPECT_DOUBLE_EQ(zoomOf(2), 1.0) << "in another room";
    EXPECT_DOUBLE_EQ(zoomOf(3), 1.0) << "too deep to be drawn";

    engine.world.chars[1].walkpixel = {0, 100};  // drawn 100 pixels higher: depth 10
    advanceFrameState(engine);
    EXPECT_DOUBLE_EQ(zoomOf(1), 0.5);
}

// The zoom must keep the 1.0 it had before the frame, where a stored scale would give 0.75.
TEST_F(RenderCharacterZoomStore, NothingIsStoredWhenNotShownOrFrozen) {
    struct Case {
        const char* what;
        void (*set)(Engine&);
    } cases[] = {
        {"stopped zoom", [](Engine& e) { e.world.chars[1].stopzoom = true; }},
        {"empty screen", [](Engine& e) { e.tick.ScreenState = ScreenState::leer; }},
        {"loading", [](Engine& e) { e.world.globals.EngineState = EngineState::isloading; }},
        {"cutscene skip",
         [](Engine& e) {
             e.script.cutmode.incutscene = true;
             e.script.cutmode.jumpover = true;
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        engine.world.chars[1].zoom = 1.0;
        c.set(engine);
        advanceFrameState(engine);
        EXPECT_DOUBLE_EQ(zoomOf(1), 1.0) << c.what;
    }
}

}  // namespace
}  // namespace qm
