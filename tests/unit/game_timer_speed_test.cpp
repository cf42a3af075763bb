/*
 * Runs timerSpeedStep tick by tick on a fresh engine and checks the speed it leaves in
 * tick.timerSpeed. That speed is 50 * GameSpeed * SlowMotionLevel / 255, where the level heads for
 * the slow-motion target or back to 255, one level per tick with a fade and at once without.
 * Skipping a cutscene replaces the product with a flat 10000.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/engine.h"
#include "game/timer_speed.h"

namespace qm {
namespace {

// What one slow-motion level is worth at GameSpeed 1: level 255 gives 50, so level 88 gives 88 *
// 50 / 255 = 17.25.
constexpr double kStep = 50.0 / 255.0;

class GameTimerSpeed : public testing::Test {
  protected:
    void step(int ticks = 1) {
        for (int i = 0; i < ticks; ++i)
            timerSpeedStep(*engine);
    }
    void slowMotion(bool active, bool fade, int target = 88) {
        engine->tick.slowMotionActive = active;
        engine->tick.slowMotionFade = fade;
        engine->tick.slowMotionTarget = target;
    }
    double speed() const { return engine->tick.timerSpeed; }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(GameTimerSpeed, NormalSpeedFollowsTheGameSpeed) {
    step(10);
    EXPECT_EQ(speed(), 50.0);
    EXPECT_EQ(engine->tick.SlowMotionLevel, 255);
    engine->tick.GameSpeed = 1.5;
    step();
    EXPECT_DOUBLE_EQ(speed(), 75.0);
}

TEST_F(GameTimerSpeed, FadingSlowMotionFallsAndClimbsBackOneLevelPerTick) {
    slowMotion(true, true);
    // From 255 down to 88 is 167 single levels, so the last pass lands exactly on the target.
    for (int k = 1; k <= 167; ++k) {
        step();
        ASSERT_NEAR(speed(), 50.0 - k * kStep, 1e-9) << k;
    }
    step(5);  // the target is reached and held
    EXPECT_EQ(engine->tick.SlowMotionLevel, 88);
    EXPECT_NEAR(speed(), 88 * kStep, 1e-9);  // about 17.3

    engine->tick.slowMotionActive = false;
    for (int k = 1; k <= 167; ++k) {
        step();
        ASSERT_NEAR(speed(), (88 + k) * kStep, 1e-9) << k;
    }
    step(5);
    EXPECT_EQ(engine->tick.SlowMotionLevel, 255);
    EXPECT_EQ(speed(), 50.0);
}

TEST_F(GameTimerSpeed, SlowMotionWithoutFadeJumps) {
    engine->tick.GameSpeed = 2.0;
    slowMotion(true, false, 102);
    step();
    EXPECT_EQ(engine->tick.SlowMotionLevel, 102);
    // 50 * 2.0 * 102 / 255 = 40: the game speed scales slow motion too.
    EXPECT_DOUBLE_EQ(speed(), 40.0);
    engine->tick.slowMotionActive = false;
    step();
    EXPECT_EQ(engine->tick.SlowMotionLevel, 255);
    EXPECT_DOUBLE_EQ(speed(), 100.0);
}

TEST_F(GameTimerSpeed, CutsceneSkipRunsAtTenThousandUntilTheCutsceneEnds) {
    engine->tick.GameSpeed = 2.0;
    Rcutmode& cut = engine->script.cutmode;
    cut.incutscene = true;
    cut.jumpover = true;
    step(3);
    EXPECT_EQ(speed(), 10000.0);

    cut.incutscene = false;
    cut.jumpover = false;
    // With both flags down, one step is enough to return to 50 * 2.0.
    step();
    EXPECT_DOUBLE_EQ(speed(), 100.0);
}

}  // namespace
}  // namespace qm
