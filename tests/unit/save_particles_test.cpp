/*
 * Checks that the particle emitter survives a save while the particles in flight do not. Tests set
 * the emitter up through setParticles and startParticles, advance it with particleStep, then
 * capture, optionally pass the save through its text form, disturb the engine and apply the save.
 * Other tests edit the captured record directly to try unusual definition indices and damaged
 * numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/engine.h"
#include "game/particle_steps.h"
#include "game/particles.h"
#include "save/save_apply.h"
#include "save/save_capture.h"
#include "save/save_format.h"

namespace qm {
namespace {

// A bare 640 x 480 engine with the object definition "drop" (index 2; index 1 is "leaf").
class SaveParticles : public testing::Test {
  protected:
    void SetUp() override {
        World& w = engine.world;
        w.globals.GameWidth = 640;
        w.globals.GameHeight = 480;
        for (int i : {1, 2}) {
            Robj& def = w.objs[i];
            def.name = i == 1 ? "leaf" : "drop";
            def.width = def.height = 8;
            def.frame.at(1, 1)->image1 = def.name;
        }
        // A fixed seed makes the random part of spawning the same on each run.
        engine.random.seed(3);
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            particleStep(engine);
    }
    int active() const {
        return static_cast<int>(std::count_if(engine.particles.ring.begin(),
                                              engine.particles.ring.end(),
                                              [](const Particle& p) { return p.active; }));
    }
    // The save as written, read back.
    SaveGame roundTrip() {
        // Goes through formatSave and parseSave, so values lost or rounded in the text would show.
        // On a parse error it reports a failure and hands back an empty save, since a gtest ASSERT
        // cannot be used in a function that returns a value.
        std::string text;
        for (const std::string& line : formatSave(captureSave(engine)))
            text += line + "\r\n";
        SaveParse parsed = parseSave(text);
        EXPECT_TRUE(parsed.save) << parsed.error;
        return parsed.save ? *parsed.save : SaveGame{};
    }

    Engine engine;
};

TEST_F(SaveParticles, ARunningEmitterComesBackRunningWithoutItsParticles) {
    setParticles(
        engine,
        {.object = "drop", .speed = 5, .density = 100, .angle = 0, .spin = 3, .variation = 10});
    startParticles(engine, false);
    // Long enough for the 51 tick interval to pass twice, so particles exist before the direction
    // changes.
    ticks(120);
    // Turned to the right and half-way through the glide.
    setParticles(
        engine,
        {.object = "drop", .speed = 5, .density = 100, .angle = 90, .spin = 3, .variation = 10});
    // Three ticks leave the current velocity on its way to the new target, which is the state the
    // save has to keep.
    ticks(3);
    ASSERT_GT(active(), 0);
    // A copy, because the live emitter is overwritten before the comparison.
    const ParticleEmitter saved = engine.particles.emitter;

    // The lines after "x": running, interval, speed, angle, variation, definition, spawn
    // counter, spin, pre-run, then the target and the current velocity.
    const std::vector<std::string> lines = formatSave(captureSave(engine));
    const auto x = std::find(lines.begin(), lines.end(), "x");
    ASSERT_LT(x + 13, lines.end());
    // Nine of the thirteen lines are compared as text; the four velocities are checked after
    // loading. The spawn counter is 3, the ticks since the second setParticles, so that call
    // started it again.
    EXPECT_EQ(std::vector<std::string>(x + 1, x + 10),
              (std::vector<std::string>{"-1", "51", "5", "90", "10", "2", "3", "3", "0"}));

    const SaveGame save = roundTrip();
    // Different values in the fields checked below, so that a match can only come from the save.
    setParticles(engine, {.object = "leaf", .speed = 9, .density = 1, .angle = 270});
    stopParticles(engine, false);
    applySave(engine, save);

    const ParticleEmitter& e = engine.particles.emitter;
    EXPECT_EQ(active(), 0) << "loading marks every particle inactive";
    EXPECT_TRUE(e.running);
    EXPECT_EQ(e.source, 2);
    EXPECT_EQ(e.speed, 5);
    EXPECT_EQ(e.spawnInterval, 51);
    EXPECT_EQ(e.angle, 90);
    EXPECT_EQ(e.spin, 3);
    EXPECT_EQ(e.variation, 10);
    EXPECT_DOUBLE_EQ(e.vx, saved.vx) << "the glide goes on from where it was";
    EXPECT_DOUBLE_EQ(e.vy, saved.vy);
    // Angle 90 points right: 5 times the sine of 90 degrees is 5, and nothing is left vertically.
    EXPECT_DOUBLE_EQ(e.targetVx, 5.0);
    EXPECT_EQ(e.targetVy, 0.0);
    // One full spawn interval, so at least one particle is due wherever the restored counter
    // stands.
    ticks(51);
    EXPECT_GT(active(), 0) << "and the emitter runs";
}

TEST_F(SaveParticles, TheDefinitionIndexReadsBackAsAnObjectOrNone) {
    struct Case {
        const char* what;
        int definition;
        const char* nix;  // the name of definition 1
        int source;       // -1: the emitter is unset
    } cases[] = {
        {"a definition", 2, "leaf", 2},
        {"0 reads as the name nix", 0, "nix", 1},
        {"0 without a definition nix", 0, "leaf", -1},
        // A new game's emitter, as the restart point holds it.
        {"-1 is none, even with a definition nix", -1, "nix", -1},
        {"past the table", 5000, "leaf", -1},
        {"a free record", 40, "leaf", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.world.objs[1].name = c.nix;
        // Starts each case from an unset emitter, so the previous case cannot lend it a source or
        // a speed.
        resetParticles(engine);
        SaveGame save = captureSave(engine);
        ASSERT_TRUE(save.particles);
        save.particles->definition = c.definition;
        // Speed and running flag are plausible in each case, so when the definition is not found,
        // the load has to drop them: speed reads -1 and the emitter stands still.
        save.particles->speed = 4;
        save.particles->active = true;
        applySave(engine, save);
        const ParticleEmitter& e = engine.particles.emitter;
        EXPECT_EQ(e.source, c.source);
        EXPECT_EQ(e.speed, c.source == -1 ? -1 : 4);
        EXPECT_EQ(e.running, c.source != -1);
    }
}

TEST_F(SaveParticles, ANewGamesEmitterStaysUnsetThroughASave) {
    resetParticles(engine);
    const SaveGame save = roundTrip();
    ASSERT_TRUE(save.particles);
    EXPECT_EQ(save.particles->definition, -1);
    EXPECT_EQ(save.particles->speed, -1);
    // A set and started emitter stands in the way, and loading the unset one has to undo its
    // speed, its running flag and any pre-run.
    setParticles(engine, {.object = "drop", .speed = 2, .density = 151});
    startParticles(engine, true);
    applySave(engine, save);
    const ParticleEmitter& e = engine.particles.emitter;
    EXPECT_EQ(e.speed, -1);
    EXPECT_FALSE(e.running);
    EXPECT_EQ(e.preRun, 0);
    ticks(1);
    EXPECT_EQ(active(), 0);
}

TEST_F(SaveParticles, DamagedVelocitiesAndPreRunsAreKeptInBounds) {
    setParticles(engine, {.object = "drop", .speed = 2, .density = 151});
    SaveGame save = captureSave(engine);
    save.particles->active = true;
    // In the order target x, target y, current x, current y. Targets that are not finite are
    // worked out again from angle and speed; finite but huge current values are cut to 1e9 either
    // way.
    save.particles->reals = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), 1e300, -1e300};
    save.particles->counterB = 2'000'000'000;
    applySave(engine, save);
    const ParticleEmitter& e = engine.particles.emitter;
    EXPECT_EQ(e.targetVx, 2 * std::sin(0.0));  // set up again from angle and speed
    EXPECT_EQ(e.vx, 1e9);
    EXPECT_EQ(e.vy, -1e9);
    // The saved two billion is cut to at most 500 steps, which keeps the work of the tick below
    // small.
    EXPECT_LE(e.preRun, 500);
    ticks(1);  // the pre-run ends
    stopParticles(engine, false);
    ticks(kParticleGraceTicks);  // and the particles are gone once their grace is over
    EXPECT_EQ(active(), 0);
}

}  // namespace
}  // namespace qm
