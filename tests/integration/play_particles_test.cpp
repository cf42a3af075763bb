#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/engine.h"
#include "game/load_game.h"
#include "game_fixture.h"
#include "running_game.h"
#include "save/save_game.h"
#include "script_world.h"
#include "world/lookups.h"

namespace qm {
namespace {

// The minimal game with the object definition "drop" (a 2 x 12 picture) and, in its room, an
// FX shape of style 2 over the lower half of the screen: rain stops there.
fixture::GameSpec rainGame() {
    using namespace fixture;
    GameSpec game = minimalGame();
    game.images.push_back(imageFile("drop", solidPicture(2, 12, 0xFFB0D0FF)));
    game.objects = {makeObject("drop", "drop", 2, 12)};
    FxShape& floor = game.rooms[0].fx[0];
    floor.active = true;
    floor.style = 2;
    floor.ecken = {0, 240, 640, 240, 640, 480, 0, 480};
    return game;
}

class PlayParticles : public testing::Test, protected test::RunningGame {
  protected:
    void SetUp() override {
        start(rainGame());
        untilScreenFull();
        ASSERT_EQ(engine.tick.ScreenState, ScreenState::voll);
    }

    void run(std::initializer_list<std::string_view> commands) { test::run(engine, commands); }
    int active() const {
        int n = 0;
        for (const Particle& p : engine.particles.ring)
            n += p.active;
        return n;
    }
    // The lowest point any particle's middle has reached.
    double lowest() const {
        double y = -1000;
        for (const Particle& p : engine.particles.ring)
            if (p.active) y = std::max(y, p.y + 6);
        return y;
    }
};

TEST_F(PlayParticles, RainFallsToTheBarrierAndComesBackWithASave) {
    ASSERT_FALSE(engine.particles.barrier.empty()) << "built when the room became current";
    run({"setparticles (drop; 6; 151; 0; 0; 0)", "startparticles (fast)"});
    frame();
    // Two drops a tick, each alive for the 40 ticks it takes to fall to the barrier.
    EXPECT_GT(active(), 70) << "a fast start shows a full sky at once";
    EXPECT_LT(lowest(), 241) << "no drop gets past the barrier";
    EXPECT_GT(lowest(), 200);

    savegame(engine, 1);
    run({"stopparticles (fast)", "setparticles (nothing; 1; 1; 1; 1; 1)"});
    ASSERT_EQ(engine.particles.emitter.speed, -1);

    // The menu's load reads the restart point (the emitter of a new game: none) first.
    loadThroughRestartPoint(engine, 1);
    frame();
    untilScreenFull(frames + 300);
    const ParticleEmitter& e = engine.particles.emitter;
    EXPECT_TRUE(e.running);
    EXPECT_EQ(e.source, findObjectDef(engine.world, "drop"));
    EXPECT_EQ(e.speed, 6);
    EXPECT_FALSE(engine.particles.barrier.empty());
    frame(10);
    EXPECT_GT(active(), 0);

    run({"restart ()"});
    untilScreenFull(frames + 300);
    EXPECT_FALSE(e.running) << "a new game has no emitter";
    EXPECT_EQ(e.speed, -1);
    EXPECT_EQ(active(), 0);
}

}  // namespace
}  // namespace qm
