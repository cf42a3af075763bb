/*
 * Feeds starteffect and stopeffect commands to an Engine, advances the effect ticks and checks the
 * state, the draw calls and the way through a save. Commands write flags, targets and parameters
 * into engine->effects, or into engine->tick for slow motion; the steps in the fixture's tick()
 * then move the running values towards them. Stopping is often gradual: the flag goes off at once
 * and the value runs down over later ticks. Drawing tests read colours and positions from recorded
 * canvas calls. The last two tests pass the state through captureSave and applySave, first intact,
 * then with extreme values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/effect_rules.h"
#include "game/effect_tick.h"
#include "game/engine.h"
#include "game/timer_speed.h"
#include "render/effect_overlays.h"
#include "save/save_apply.h"
#include "save/save_capture.h"
#include "save/save_format.h"
#include "scene_world.h"
#include "script_world.h"

namespace qm {
namespace {

// Many expected numbers come from this size: a quarter of the height is 120, a fifth is 96, and
// the heat table has 481 entries.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The effect commands and ticks in a 640 x 480 game showing the room "hall".
class ScreenEffects : public test::SceneTest {
  protected:
    void run(std::initializer_list<std::string_view> commands) { test::run(*engine, commands); }
    // Effect ticks: the effects, the timer speed (slow motion) and the lightning, in tick order.
    void tick(int count = 1) {
        // Nothing is drawn here, so counts that advance with drawn frames, such as the one behind
        // the monitor's jump, stand still.
        for (int i = 0; i < count; ++i) {
            screenEffectsStep(*engine);
            timerSpeedStep(*engine);
            lightningStep(*engine);
        }
    }
    // Refers into the current engine; a reference kept while a test replaces the engine would
    // dangle.
    EffectState& fx() { return engine->effects; }
};

// The values are read straight after the command, before a tick, so these are targets and
// settings, not running alphas. Some rows show limits: slowmotion 10 would give 25.5 and is raised
// to 88, slowmotion 100 would give 255 and is held at 254, hell 80 is cut to 50 and drugged 3 is
// raised to 10.
TEST_F(ScreenEffects, PercentsBecomeAlphasExactly) {
    struct Case {
        const char* command;
        std::function<int(const Engine&)> value;
        int expected;
    } cases[] = {
        // 50 x 2.54 = 127.
        {"starteffect (fog)", [](const Engine& e) { return e.effects.fog.target; }, 127},
        {"starteffect (fog; 0)", [](const Engine& e) { return e.effects.fog.target; }, 0},
        {"starteffect (fog; 33; fade)", [](const Engine& e) { return e.effects.fog.target; }, 84},
        // Limited to 100: 254.
        {"starteffect (noise; 250)", [](const Engine& e) { return e.effects.noise.target; }, 254},
        // 0 stands for 10: 25.4 gives 25.
        {"starteffect (noise)", [](const Engine& e) { return e.effects.noise.target; }, 25},
        // 635, of which the low 8 bits are 123.
        {"starteffect (colornoise; 250)",
         [](const Engine& e) { return e.effects.colourNoise.target; }, 123},
        // 25 x 2.54 = 63.5, to the even 64.
        {"starteffect (scanlines)", [](const Engine& e) { return e.effects.scanlineAlpha; }, 64},
        {"starteffect (monitor)", [](const Engine& e) { return e.effects.monitorAlpha; }, 86},
        {"starteffect (monitor)", [](const Engine& e) { return e.effects.monitorRoll; },
         -kHeight / 4},
        // 50 x 2.55 = 127.5 exactly, to the even 128 (in doubles it would be 127.4999...).
        {"starteffect (slowmotion)", [](const Engine& e) { return e.tick.slowMotionTarget; }, 128},
        {"starteffect (slowmotion; 10)", [](const Engine& e) { return e.tick.slowMotionTarget; },
         88},
        {"starteffect (slowmotion; 100)", [](const Engine& e) { return e.tick.slowMotionTarget; },
         254},
        {"starteffect (bloom)", [](const Engine& e) { return e.effects.glowStrength; }, 17},
        {"starteffect (hell; 80)", [](const Engine& e) { return e.effects.glowStrength; }, 50},
        {"starteffect (motionblur)", [](const Engine& e) { return e.effects.motionBlurAlpha; }, 30},
        {"starteffect (motionblur; 99)", [](const Engine& e) { return e.effects.motionBlurAlpha; },
         50},
        {"starteffect (drugged)", [](const Engine& e) { return e.effects.drugged.amplitude; }, 100},
        {"starteffect (drugged; 3)", [](const Engine& e) { return e.effects.drugged.amplitude; },
         10},
        {"starteffect (warpspeed)", [](const Engine& e) { return e.effects.warpspeedValue; }, 62},
        {"starteffect (whiteflash)", [](const Engine& e) { return e.effects.whiteFlash.riseTicks; },
         10},
        {"starteffect (whiteflash; 100; 1000)",
         [](const Engine& e) { return e.effects.whiteFlash.fallTicks; }, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A new engine per row keeps one row's effects out of the next. The height has to be set
        // before the command, because the monitor's roll of -120 is worked out from it.
        engine = std::make_unique<Engine>();
        engine->world.globals.GameWidth = kWidth;
        engine->world.globals.GameHeight = kHeight;
        run({c.command});
        EXPECT_EQ(c.value(*engine), c.expected);
    }
}

TEST_F(ScreenEffects, AFieldThatIsNoNumberStartsNothing) {
    // Three kinds of refusal: text where a number belongs, the bolt number 11, which is one above
    // the highest bolt used in these tests, and a name that is no effect.
    run({"starteffect (noise; lots)", "starteffect (zoom; 10; 10; big)",
         "starteffect (whiteflash; [x])",
         "starteffect (lightning; 11; 1; 1; 5; 5; 1; 1; 1; 3; 2; 2)", "starteffect (sparkle)"});
    EXPECT_FALSE(fx().noise.on);
    EXPECT_FALSE(fx().zoom.on);
    EXPECT_FALSE(fx().whiteFlash.on);
    for (const LightningBolt& bolt : fx().bolts)
        EXPECT_FALSE(bolt.active);
}

TEST_F(ScreenEffects, PixelateAndBlurShareOneLevel) {
    struct Case {
        const char* command;
        int level;
        bool smooth;
    } cases[] = {
        {"starteffect (pixelate; 25)", 3, false},
        {"starteffect (blur; 0)", 1, true},
        {"starteffect (pixelate; 2)", 2, false},
        {"starteffect (blur; -4)", 1, true},
    };
    // The rows share one engine, so each command takes the level over from the one before. The
    // level stays between 1 and 3: 25 gives 3, while 0 and -4 give 1. Pixelate clears the
    // smoothing and blur sets it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        run({c.command});
        EXPECT_EQ(fx().pixelateLevel, c.level);
        EXPECT_EQ(fx().SmoothScaling, c.smooth);
    }
    // The last row was a blur, so the smoothing is on when motion blur starts.
    run({"starteffect (motionblur)"});
    EXPECT_EQ(fx().pixelateLevel, 0) << "motion blur ends it";
    EXPECT_TRUE(fx().SmoothScaling) << "and keeps the smoothing";
}

TEST_F(ScreenEffects, NegativeGoesByTheWholeTextAsWritten) {
    struct Case {
        const char* start;
        bool on;
    } starts[] = {
        {"starteffect (negative)", true},
        {"starteffect (negativ)", true},
        {"starteffect (Negative)", false},
        {"starteffect (negative; 1)", false},
    };
    for (const Case& c : starts) {
        SCOPED_TRACE(c.start);
        // Cleared by hand, because a start that does not match would otherwise leave the previous
        // row's result standing.
        fx().negative = false;
        run({c.start});
        EXPECT_EQ(fx().negative, c.on);
    }
    struct Stop {
        const char* stop;
        bool negativeStays;
        bool fogStays;
    } stops[] = {
        {"stopeffect (all)", false, false},
        {"stopeffect (negative)", false, true},
        {"stopeffect (ALL)", true, false},  // lower-cased it names every effect
        {"stopeffect (Negative)", true, true},
    };
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.stop);
        // Both effects run before each stop. The fog shows whether the lower-cased name was
        // recognised, negative whether the text matched exactly as written.
        run({"starteffect (negative)", "starteffect (fog)"});
        run({s.stop});
        EXPECT_EQ(fx().negative, s.negativeStays);
        EXPECT_EQ(fx().fog.on, s.fogStays);
    }
}

TEST_F(ScreenEffects, StopAllEndsEveryEffectAndLeavesSmoothingOff) {
    ASSERT_TRUE(fx().SmoothScaling);
    run({"starteffect (fog)", "starteffect (noise)", "starteffect (colornoise)",
         "starteffect (whiteflash)", "starteffect (scanlines)", "starteffect (monitor)",
         "starteffect (super8)", "starteffect (slowmotion)", "starteffect (flip)",
         "starteffect (classicdark)", "starteffect (mirror)", "starteffect (zoom; 1; 1; 120)",
         "starteffect (underwater)", "starteffect (drugged)", "starteffect (bloom)",
         "starteffect (lightning; 1; 1; 1; 50; 50; 255; 0; 0; 4; 10; 3)",
         "starteffect (lightning; 10)", "starteffect (motionblur)"});
    run({"stopeffect (all)"});
    // A reference to the live state, so the checks after the later commands read the new values
    // through it.
    const EffectState& e = fx();
    // Heat and warpspeed are checked without having been started: the underwater effect in the
    // list above would have ended them.
    for (bool on : {e.fog.on,     e.noise.on,    e.colourNoise.on,  e.whiteFlash.on,
                    e.scanlines,  e.monitor,     e.super8.on,       engine->tick.slowMotionActive,
                    e.flip,       e.classicDark, e.mirror,          e.zoom.on,
                    e.motionBlur, e.heat.on,     e.warpspeed,       e.underwater,
                    e.drugged.on, e.glow,        e.bolts[1].active, e.bolts[10].active})
        EXPECT_FALSE(on);
    EXPECT_EQ(e.pixelateLevel, 0);
    EXPECT_FALSE(e.SmoothScaling);

    // Set by hand, since stopping everything has cleared it. The pixelate start clears it again,
    // and its stop does not turn it back on.
    fx().SmoothScaling = true;
    run({"starteffect (pixelate; 1)", "stopeffect (pixelate)"});
    EXPECT_EQ(e.pixelateLevel, 0);
    EXPECT_FALSE(e.SmoothScaling) << "pixelate leaves it as it is";
}

TEST_F(ScreenEffects, OnlyOneOfHeatWarpspeedAndUnderwater) {
    // Goes once round the circle, so that each of the three ends another one and is ended itself.
    run({"starteffect (heat)"});
    EXPECT_TRUE(fx().heat.on);
    run({"starteffect (warpspeed; 70)"});
    EXPECT_FALSE(fx().heat.on);
    EXPECT_TRUE(fx().warpspeed);
    run({"starteffect (underwater)"});
    EXPECT_FALSE(fx().warpspeed);
    EXPECT_TRUE(fx().underwater);
    run({"starteffect (heat)"});
    EXPECT_FALSE(fx().underwater);
}

TEST_F(ScreenEffects, FadingOverlaysClimbAndFallByTwo) {
    run({"starteffect (fog; 10; fade)"});  // alpha 25
    std::vector<int> up;
    for (int i = 0; i < 14; ++i) {
        tick();
        up.push_back(fx().fog.alpha);
    }
    // At 24 the alpha is still below the target of 25, so one more step goes to 26 and stays
    // there. A fade can therefore end one above its target.
    EXPECT_EQ(up, (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 26}));
    run({"stopeffect (fog)"});
    // 26 - 12 x 2 = 2. The next tick reaches 0 and the two after it must not go below.
    tick(12);
    EXPECT_EQ(fx().fog.alpha, 2);
    tick(3);
    EXPECT_EQ(fx().fog.alpha, 0);

    // 20 x 2.54 = 50.8 gives 51.
    run({"starteffect (noise; 20)"});
    tick();
    EXPECT_EQ(fx().noise.alpha, 51) << "at once without the fade";
    run({"stopeffect (noise)"});
    tick();
    EXPECT_EQ(fx().noise.alpha, 0);
}

TEST_F(ScreenEffects, FogZeroDrawsNothing) {
    run({"starteffect (fog; 0; fade)"});
    tick(10);
    canvas().calls.clear();
    DrawScreenOverlays(*engine, drawing());
    EXPECT_TRUE(canvas().calls.empty());

    // Entries 1 to 3 end up as red, green and blue, each halved: 200 gives 100 (0x64), 101 gives
    // 50 (0x32) with the remainder dropped, and 0 stays 0. The alpha of 127 is the 0x7F in front.
    hall().lightist[1] = 200;
    hall().lightist[2] = 101;
    hall().lightist[3] = 0;
    run({"starteffect (fog)"});
    tick();
    DrawScreenOverlays(*engine, drawing());
    ASSERT_EQ(canvas().calls.size(), 1u);
    EXPECT_EQ(canvas().calls[0].colours[0], 0x7F643200u) << "half the room's light at 127";
}

TEST_F(ScreenEffects, NoiseCountersRunWhileTheEffectIsOff) {
    std::vector<int> frames;
    for (int i = 0; i < 17; ++i) {
        tick();
        frames.push_back(fx().noise.frame);
    }
    // The frame counts from 0 to 15, so tick 16 brings back 0 and tick 17 gives 1. The colour
    // noise keeps the same count.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1}));
    EXPECT_EQ(fx().colourNoise.frame, 1);
}

TEST_F(ScreenEffects, ZoomStepsTowardsItsEvenTarget) {
    struct Case {
        const char* mode;
        int step;
    } cases[] = {{"fadeslow", 1}, {"fade", 2}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The odd 151 becomes 150, which steps of 2 from 100 meet exactly. An empty mode means no
        // fade, so the zoom jumps there in one tick.
        run({"starteffect (zoom; 320; 200; 151; " + std::string(c.mode) + ")"});
        EXPECT_EQ(fx().zoom.target, 150);
        EXPECT_EQ(fx().ZoomPercent, 100) << "a zoom starts from 100";
        EXPECT_EQ(fx().zoomCentre, (Vec2{320, 200}));
        // The way from 100 to 150 takes 50 ticks by 1 or 25 by 2. The three further ticks show
        // that the zoom does not run past its target.
        const int ticks = c.step == 0 ? 1 : 50 / c.step;
        for (int i = 1; i <= ticks; ++i) {
            tick();
            ASSERT_EQ(fx().ZoomPercent, c.step == 0 ? 150 : 100 + i * c.step) << i;
        }
        tick(3);
        EXPECT_EQ(fx().ZoomPercent, 150);

        run({"stopeffect (zoom)"});
        tick();
        EXPECT_EQ(fx().ZoomPercent, c.step == 0 ? 100 : 150 - c.step) << "and back";
        // Longer than the slowest way back, 50 ticks by 1, so the next row starts from 100 again.
        tick(60);
        EXPECT_EQ(fx().ZoomPercent, 100);
    }
}

TEST_F(ScreenEffects, WhiteFlashRisesInTenTicksAndFallsInTwenty) {
    run({"starteffect (whiteflash)"});
    std::vector<int> alphas;
    // Ten ticks for the rise and two more to show that it stops at 255.
    for (int i = 0; i < 12; ++i) {
        tick();
        alphas.push_back(fx().whiteFlash.alpha);
    }
    // k x 255 / 10, halves to even: 25.5 gives 26, 76.5 gives 76.
    EXPECT_EQ(alphas, (std::vector<int>{26, 51, 76, 102, 128, 153, 178, 204, 230, 255, 255, 255}));
    tick(100);
    EXPECT_EQ(fx().whiteFlash.alpha, 255) << "held while on";
    run({"stopeffect (whiteflash)"});
    tick(19);
    EXPECT_EQ(fx().whiteFlash.alpha, 13);  // 1 x 255 / 20 = 12.75
    tick();
    EXPECT_EQ(fx().whiteFlash.alpha, 0);
}

TEST_F(ScreenEffects, AFadingGlowPulsesAboutEveryHundredTicks) {
    run({"starteffect (bloom; 30; fade)"});
    std::vector<int> peaks;
    double previous = 0;
    bool rising = true;
    for (int t = 1; t <= 700; ++t) {
        tick();
        const double now = fx().glowIntensity;
        // A peak is the last tick before the intensity falls. Equal values count as rising, so a
        // flat top is recorded once.
        if (rising && now < previous) peaks.push_back(t - 1);
        rising = now >= previous;
        previous = now;
    }
    // With a peak about every 100 ticks, 700 ticks leave room for more than five. The allowance of
    // one tick either way is for rounding in the added decimal steps.
    ASSERT_GE(peaks.size(), 5u);
    EXPECT_GE(peaks[0], 99);
    EXPECT_LE(peaks[0], 101);
    for (std::size_t k = 1; k < peaks.size(); ++k) {
        EXPECT_GE(peaks[k] - peaks[k - 1], 99) << k;
        EXPECT_LE(peaks[k] - peaks[k - 1], 101) << k;
    }

    run({"stopeffect (bloom)"});
    // 101 ticks are enough for the run down from wherever the pulse stood when it was stopped.
    tick(101);
    EXPECT_LE(fx().glowIntensity, 0) << "runs down (the decimal steps may end a little below 0)";
    EXPECT_FALSE(fx().glow);

    run({"starteffect (emboss)"});
    tick();
    EXPECT_EQ(fx().glowIntensity, 1) << "at once without the fade";
    EXPECT_EQ(fx().glowType, GlowType::Emboss);
    tick(20);
    EXPECT_EQ(fx().glowIntensity, 1);
}

TEST_F(ScreenEffects, LightningReformsOnItsInterval) {
    // The fields are the bolt number, start point, end point, red, green, blue, segments, spread
    // and interval. Red is 300 - 256 = 44.
    run({"starteffect (lightning; 3; 10; 20; 210; 120; 300; 128; 64; 4; 30; 2)"});
    const LightningBolt& bolt = fx().bolts[3];
    ASSERT_TRUE(bolt.active);
    EXPECT_EQ(bolt.start, (RealPoint{10, 20}));
    EXPECT_EQ(bolt.end, (RealPoint{210, 120}));
    EXPECT_EQ(bolt.red, 44) << "the low 8 bits";
    EXPECT_EQ(bolt.segments, 4);
    EXPECT_TRUE(bolt.previous == bolt.points);
    // Point i lies within a tenth of the line of i fifths of the way, spread by -15..14 pixels.
    for (int i = 1; i <= 4; ++i) {
        // For i = 1, x may lie from 10 + 20 - 15 = 15 to 10 + 60 + 14 = 84, and y from 15 to 64.
        // The points have a random part, so the test checks a range and not a value.
        EXPECT_GE(bolt.points[i].x, 10 + 200 * (i / 5.0 - 0.1) - 15) << i;
        EXPECT_LE(bolt.points[i].x, 10 + 200 * (i / 5.0 + 0.1) + 14) << i;
        EXPECT_GE(bolt.points[i].y, 20 + 100 * (i / 5.0 - 0.1) - 15) << i;
        EXPECT_LE(bolt.points[i].y, 20 + 100 * (i / 5.0 + 0.1) + 14) << i;
    }

    std::vector<bool> reformed;
    for (int i = 0; i < 7; ++i) {
        // A copy, because the bolt is seen through a reference and changes in the tick. When it
        // reforms, its previous shape must be exactly this one.
        const auto before = bolt.points;
        tick();
        reformed.push_back(!(bolt.points == before));
        if (reformed.back()) {
            EXPECT_TRUE(bolt.previous == before) << i;
        }
    }
    // The countdown starts at 1, then runs the interval of 2.
    EXPECT_EQ(reformed, (std::vector<bool>{true, false, true, false, true, false, true}));

    // Only the number: the bolt keeps its parameters and is formed anew.
    run({"stopeffect (lightning; 3)"});
    EXPECT_FALSE(bolt.active);
    run({"starteffect (lightning; 3)"});
    EXPECT_TRUE(bolt.active);
    EXPECT_EQ(bolt.end, (RealPoint{210, 120}));
    EXPECT_EQ(bolt.spread, 30);

    // Out of range on purpose of the limits: 40 segments are cut to 20 and an interval of 30 to
    // 10.
    run({"starteffect (lightning; 4; 0; 0; 9; 9; 1; 2; 3; 40; 1; 30)"});
    EXPECT_EQ(fx().bolts[4].segments, 20);
    EXPECT_EQ(fx().bolts[4].interval, 10);
    // Without a number the stop reaches both running bolts.
    run({"stopeffect (lightning)"});
    EXPECT_FALSE(fx().bolts[3].active);
    EXPECT_FALSE(fx().bolts[4].active);
}

TEST_F(ScreenEffects, MonitorBandsRollAndJumpEveryTwentyFiveFrames) {
    run({"starteffect (monitor; 50)"});
    EXPECT_EQ(fx().monitorRoll, -120);
    tick();
    EXPECT_EQ(fx().monitorRoll, -108) << "12 pixels a tick";
    // After nine ticks the roll is -120 + 9 x 12 = -12. The tenth would reach 0 and goes back to
    // -120 instead, so a round takes ten ticks.
    tick(9);
    EXPECT_EQ(fx().monitorRoll, -120) << "after -1 it starts again";

    // Each call draws once, and drawing is what advances the frame count behind the jump. No tick
    // runs from here on, so the roll stays at -120 and any shift of the bands comes from that
    // count alone.
    const auto bandTops = [&] {
        canvas().calls.clear();
        DrawScreenOverlays(*engine, drawing());
        std::vector<float> tops;
        for (const CanvasCall& call : canvas().calls) {
            EXPECT_EQ(call.kind, CanvasCall::Kind::FillRect);
            EXPECT_EQ(call.colours[0], 0x7F000000u);  // black at 50 x 2.54
            EXPECT_EQ(call.dest[2].y - call.dest[0].y, kHeight / 5);
            tops.push_back(call.dest[0].y);
        }
        return tops;
    };
    // Frames 2..25 of the count: the bands at the roll, half a screen and a screen below it.
    for (int frame = 2; frame <= 25; ++frame)
        EXPECT_EQ(bandTops(), (std::vector<float>{-120, 120, 360})) << frame;
    // Frames 26..50: a quarter screen lower.
    for (int frame = 26; frame <= 50; ++frame)
        EXPECT_EQ(bandTops(), (std::vector<float>{0, 240, 480})) << frame;
    EXPECT_EQ(bandTops(), (std::vector<float>{-120, 120, 360})) << "the count starts again";
}

TEST_F(ScreenEffects, SlowMotionTakesTheTimerSpeedDown) {
    // The level falls from 255 by one a tick and the speed is 50 x level / 255. Reaching 88 takes
    // 255 - 88 = 167 ticks, and the three after that must change nothing.
    run({"starteffect (slowmotion; 30; fade)"});  // 76.5 gives 76, limited to 88
    EXPECT_EQ(engine->tick.slowMotionTarget, 88);
    for (int k = 1; k <= 167; ++k) {
        tick();
        ASSERT_NEAR(engine->tick.timerSpeed, 50.0 - k * 50.0 / 255.0, 1e-9) << k;
    }
    tick(3);
    EXPECT_NEAR(engine->tick.timerSpeed, 88 * 50.0 / 255.0, 1e-9);
    run({"stopeffect (slowmotion)"});
    // The way back uses the same step of one level, so the first tick gives 89.
    tick();
    EXPECT_NEAR(engine->tick.timerSpeed, 89 * 50.0 / 255.0, 1e-9);
}

TEST_F(ScreenEffects, HeatRisesFromTheBottomAndDrainsOutAtTheTop) {
    run({"starteffect (heat; fade)"});
    EXPECT_EQ(fx().heatRows, kHeight);
    // With the fade the table starts all zero; it has one entry more than the screen has rows.
    EXPECT_EQ(fx().heat.rows, std::vector<uint8_t>(kHeight + 1, 0));
    tick(200);
    const std::vector<uint8_t>& rows = fx().heat.rows;
    EXPECT_EQ(rows[0], 0) << "not yet at the top";
    // The count of zeros differs from the table's length as soon as one row is displaced.
    EXPECT_NE(std::count(rows.begin(), rows.end(), 0), kHeight + 1) << "it has risen";
    run({"stopeffect (heat)"});
    // Once stopped, heatRows falls by one a tick: 480 - 479 = 1, and the next tick ends it.
    tick(kHeight - 1);
    EXPECT_EQ(fx().heatRows, 1);
    tick();
    EXPECT_EQ(fx().heatRows, 0);

    // Started without the fade the rows are runs of at least one row each, so 0 and 2 are
    // never neighbours.
    run({"starteffect (heat)"});
    // Without the fade heatRows is only 1, which is why a single tick after the stop is enough
    // below.
    EXPECT_EQ(fx().heatRows, 1);
    for (std::size_t i = 1; i < fx().heat.rows.size(); ++i)
        EXPECT_LE(std::abs(fx().heat.rows[i] - fx().heat.rows[i - 1]), 1) << i;
    run({"stopeffect (heat)"});
    tick();
    EXPECT_EQ(fx().heatRows, 0) << "ends a tick after it stops";
}

TEST_F(ScreenEffects, DruggedCornersWanderAndComeHome) {
    run({"starteffect (drugged; 20)"});
    EXPECT_TRUE(fx().wobbleActive);
    tick(30);
    bool moved = false;
    for (const Vec2& c : fx().wobble) {
        moved = moved || c != Vec2{};
        // An amplitude of 20 allows offsets from 0 to 19.
        EXPECT_GE(c.x, 0);
        EXPECT_LT(c.x, 20);
    }
    EXPECT_TRUE(moved);
    run({"stopeffect (drugged)"});
    // 20 ticks are enough to bring offsets of at most 19 back to zero.
    tick(20);
    EXPECT_FALSE(fx().wobbleActive);
    for (const Vec2& c : fx().wobble)
        EXPECT_EQ(c, Vec2{});
}

TEST_F(ScreenEffects, MotionBlurAsksForACopyEveryTick) {
    run({"starteffect (bloom)", "starteffect (motionblur; 20)"});
    // Starting motion blur ends the bloom and clears its intensity.
    EXPECT_FALSE(fx().glow);
    EXPECT_EQ(fx().glowIntensity, 0);
    tick(205);
    EXPECT_EQ(fx().motionCaptureRequests, 205);
    // Tick 201 gives 201 - 100 = 101, so tick 205 gives 105. The capture requests above are a
    // plain count and do not fall back.
    EXPECT_EQ(fx().motionBlurFrames, 105) << "above 200 it falls by 100";
}

TEST_F(ScreenEffects, AGameStartResetsTheEffects) {
    run({"starteffect (fog)", "starteffect (warpspeed)", "starteffect (zoom; 1; 1; 140)",
         "starteffect (lightning; 2; 5; 5; 9; 9; 1; 2; 3; 6; 7; 8)"});
    tick(5);
    // The reset is partial. The fog is switched off but keeps its alpha, the zoom goes straight to
    // 100 without fading, and the bolt loses the values its command gave and takes standard ones.
    resetScreenEffects(*engine);
    EXPECT_FALSE(fx().fog.on);
    EXPECT_EQ(fx().fog.alpha, 127) << "runs down in the tick";
    EXPECT_TRUE(fx().warpspeed) << "not reset";
    EXPECT_EQ(fx().ZoomPercent, 100);
    const LightningBolt& bolt = fx().bolts[2];
    EXPECT_FALSE(bolt.active);
    EXPECT_EQ(bolt.start, (RealPoint{10, 10}));
    EXPECT_EQ(bolt.segments, 5);
    EXPECT_EQ(bolt.spread, 20);
    EXPECT_EQ(bolt.interval, 2);
    EXPECT_EQ(bolt.countdown, 1);
    EXPECT_EQ(bolt.points[7], (RealPoint{1, 1}));
    // The line positions lie on the screen, from 0 to 639.
    for (int32_t x : fx().super8.lineX) {
        EXPECT_GE(x, 0);
        EXPECT_LT(x, kWidth);
    }
}

// Every saved effect on, written, read back into another engine and rebuilt as on loading.
TEST_F(ScreenEffects, ASaveBringsBackEveryEffect) {
    run({"starteffect (fog; 40; fade)", "starteffect (noise; 30)", "starteffect (colornoise; 60)",
         "starteffect (scanlines; 20)", "starteffect (monitor; 45)", "starteffect (super8)",
         "starteffect (slowmotion; 60; fade)", "starteffect (flip)", "starteffect (mirror)",
         "starteffect (blur; 2)", "starteffect (whoosh; 40; fade)", "starteffect (heat; fade)",
         "starteffect (drugged; 30)", "starteffect (negative)",
         "starteffect (zoom; 100; 50; 131; fade)", "starteffect (classicdark)",
         "starteffect (whiteflash)",
         "starteffect (lightning; 5; 1; 2; 300; 400; 10; 20; 30; 7; 12; 4)"});
    // Seven ticks leave the fading values halfway, so a restored value can be told from a fresh
    // start and from a finished fade: the zoom is at 100 + 7 x 2 = 114 on its way to 130, the fog
    // at 14 on its way to 102.
    tick(7);
    // Heat, warpspeed and underwater exclude each other as commands; the save holds all three.
    fx().warpspeed = true;
    fx().warpspeedValue = 80;
    fx().underwater = true;
    const EffectState saved = fx();
    const TickState savedTick = engine->tick;

    // The save goes through its text form and the parser, so the written format is tested along
    // with capture and apply.
    const SaveParse parsed = parseSave([&] {
        std::string text;
        for (const std::string& line : formatSave(captureSave(*engine)))
            text += line + "\r\n";
        return text;
    }());
    ASSERT_TRUE(parsed.save) << parsed.error;
    auto other = std::make_unique<Engine>();
    // The size has to be known before the save is applied, because the heat rows are rebuilt from
    // the height.
    other->world.globals.GameWidth = kWidth;
    other->world.globals.GameHeight = kHeight;
    applySave(*other, *parsed.save);
    const EffectState& e = other->effects;

    EXPECT_EQ(e.fog.on, saved.fog.on);
    EXPECT_EQ(e.fog.target, saved.fog.target);
    EXPECT_EQ(e.fog.alpha, saved.fog.alpha);
    EXPECT_EQ(e.fog.fade, saved.fog.fade);
    for (auto [got, was] :
         {std::pair{&e.noise, &saved.noise}, {&e.colourNoise, &saved.colourNoise}}) {
        EXPECT_EQ(got->on, was->on);
        EXPECT_EQ(got->target, was->target);
        EXPECT_EQ(got->alpha, was->alpha);
        EXPECT_EQ(got->frame, was->frame);
    }
    EXPECT_TRUE(e.scanlines);
    EXPECT_EQ(e.scanlineAlpha, saved.scanlineAlpha);
    EXPECT_TRUE(e.monitor);
    EXPECT_EQ(e.monitorAlpha, saved.monitorAlpha);
    EXPECT_EQ(e.monitorRoll, saved.monitorRoll);
    EXPECT_TRUE(e.super8.on);
    EXPECT_EQ(e.super8.brightness, 1) << "super8 starts afresh";
    EXPECT_EQ(e.super8.lineSpeed, (std::array<int32_t, 3>{}));
    EXPECT_EQ(e.super8.blotchCountdown, 5);
    EXPECT_TRUE(other->tick.slowMotionActive);
    EXPECT_EQ(other->tick.SlowMotionLevel, savedTick.SlowMotionLevel);
    EXPECT_EQ(other->tick.slowMotionTarget, savedTick.slowMotionTarget);
    EXPECT_TRUE(other->tick.slowMotionFade);
    EXPECT_NEAR(other->tick.timerSpeed, savedTick.timerSpeed, 1e-9);
    EXPECT_TRUE(e.flip);
    EXPECT_TRUE(e.mirror);
    EXPECT_EQ(e.pixelateLevel, 2);
    EXPECT_TRUE(e.SmoothScaling);
    EXPECT_TRUE(e.glow);
    EXPECT_EQ(e.glowType, GlowType::Whoosh);
    EXPECT_EQ(e.glowStrength, 40);
    EXPECT_TRUE(e.glowFade);
    EXPECT_EQ(e.glowRising, saved.glowRising);
    EXPECT_DOUBLE_EQ(e.glowIntensity, saved.glowIntensity);
    EXPECT_TRUE(e.heat.on);
    EXPECT_TRUE(e.heat.fade);
    EXPECT_EQ(e.heatRows, kHeight) << "the heat rows are built again";
    EXPECT_EQ(e.heat.rows, std::vector<uint8_t>(kHeight + 1, 0));
    EXPECT_TRUE(e.drugged.on);
    EXPECT_EQ(e.drugged.amplitude, 30);
    EXPECT_FALSE(e.wobbleActive) << "the wobble stands still";
    EXPECT_TRUE(e.underwater);
    EXPECT_TRUE(e.negative);
    EXPECT_TRUE(e.warpspeed);
    EXPECT_EQ(e.warpspeedValue, 80);
    EXPECT_TRUE(e.classicDark);
    EXPECT_TRUE(e.zoom.on);
    EXPECT_EQ(e.zoom.target, 130);
    EXPECT_EQ(e.ZoomPercent, saved.ZoomPercent);
    EXPECT_EQ(e.zoomCentre, (Vec2{100, 50}));
    EXPECT_FALSE(e.zoom.fade) << "the zoom's flags are not saved";
    EXPECT_FALSE(e.whiteFlash.on) << "nor is the white flash";
    const LightningBolt& bolt = e.bolts[5];
    EXPECT_TRUE(bolt.active);
    EXPECT_EQ(bolt.start, (RealPoint{1, 2}));
    EXPECT_EQ(bolt.end, (RealPoint{300, 400}));
    EXPECT_EQ(bolt.red, 10);
    EXPECT_EQ(bolt.green, 20);
    EXPECT_EQ(bolt.blue, 30);
    EXPECT_EQ(bolt.segments, 7);
    EXPECT_EQ(bolt.spread, 12);
    EXPECT_EQ(bolt.interval, 4);
    EXPECT_FALSE(e.bolts[4].active);

    // Motion blur, saved on, starts its ring again.
    run({"starteffect (motionblur; 25)"});
    tick(3);
    auto third = std::make_unique<Engine>();
    // A count from before the load, which applying the save has to clear.
    third->effects.motionCaptureRequests = 40;
    applySave(*third, captureSave(*engine));
    EXPECT_TRUE(third->effects.motionBlur);
    EXPECT_EQ(third->effects.motionBlurAlpha, 25);
    EXPECT_EQ(third->effects.motionCaptureRequests, 0);
    EXPECT_EQ(third->effects.motionBlurFrames, 0);
}

// Values no game writes, as a damaged save may hold them, stay within what the effects can use.
TEST_F(ScreenEffects, ADamagedSaveKeepsTheEffectsInRange) {
    // Capturing the plain engine supplies a complete save, effects and lightning included, in
    // which single values are then replaced.
    SaveGame save = captureSave(*engine);
    SavedEffects& e = *save.effects;
    // Frame 99 is brought down to the last one, 15. The alpha of 300 is above the target of 50 and
    // is left there, since climbing ends once the target is passed.
    e.noise = {true, 50, 300, false, 99};
    e.super8Counter = 2'000'000'000;
    e.glow = true;
    // Far outside the glow's range; it is expected back as 1.0.
    e.glowIntensity = 1e300;
    e.monitor = true;
    // The largest 32-bit value: adding the monitor's roll step to it as it stands would overflow.
    e.monitorOffset = 2'147'483'647;
    e.warpspeed = true;
    e.warpspeedValue = 2'147'483'647;
    // Both zoom values are at the top of the 32-bit range, where a plain step of 2 would overflow.
    // After three ticks the percentage must be exactly 2147483647.
    save.darkAndZoom = SavedZoom{false, true, {0, 0, 2'147'483'647, 2'147'483'646}};
    (*save.lightning)[0] = {true, 0, 0, 10, 10, 1'000, -5, -3, 0x123456};
    fx().zoom.fade = true;  // not in the save: kept
    applySave(*engine, save);
    EXPECT_EQ(fx().noise.frame, 15);
    EXPECT_EQ(fx().glowIntensity, 1.0);
    tick(3);
    EXPECT_EQ(fx().ZoomPercent, 2'147'483'647);
    EXPECT_EQ(fx().noise.alpha, 300) << "already past its target";
    EXPECT_TRUE(fx().bolts[1].active);
    // The first saved entry becomes bolt 1, and red is the low byte of 0x123456.
    EXPECT_EQ(fx().bolts[1].red, 0x56);
    for (int frame = 0; frame < 3; ++frame)
        DrawScreenOverlays(*engine, drawing());
    // The drawing has no expectations of its own; what counts is that the overlays and a bolt
    // saved with 1000, -5 and -3 can be drawn at all.
    drawLightningBolts(*engine, drawing());
}

}  // namespace
}  // namespace qm
