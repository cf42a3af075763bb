/*
 * Sets the starting values that the per-tick steps then count on from, and builds the random
 * shapes of super8, heat and lightning. All randomness passes through effectRandom and so draws on
 * the one generator in Engine. An added, dropped or reordered draw therefore changes every later
 * random result of a run with the same seed.
 */
#include "game/effect_rules.h"

#include <algorithm>
#include <random>

#include "game/engine.h"
#include "util/numbers.h"

namespace qm {

int32_t effectRandom(Engine& engine, int32_t k) {
    // The distribution needs a range that is not empty; this early return also draws nothing from
    // the generator.
    if (k < 1) return 0;
    return std::uniform_int_distribution<int32_t>(0, k - 1)(engine.random);
}

uint8_t effectAlpha(int64_t percent) {
    // 100 percent gives 254, not 255; 200 gives 508, whose low byte is 252.
    return static_cast<uint8_t>(scaledPercent(static_cast<double>(percent), 254) & 0xFF);
}

void resetScreenEffects(Engine& engine) {
    EffectState& fx = engine.effects;
    // Only the switch is cleared: the overlay's alpha stays, and the tick takes it down from
    // there.
    fx.fog.on = false;
    fx.noise.on = false;
    fx.noise.frame = 0;
    fx.colourNoise.on = false;
    fx.colourNoise.frame = 0;
    fx.scanlines = false;
    fx.monitor = false;
    fx.monitorRoll = 0;
    fx.super8.on = false;
    placeSuper8Lines(engine);
    engine.tick.slowMotionActive = false;
    fx.flip = false;
    fx.mirror = false;
    fx.negative = false;
    fx.classicDark = false;
    fx.pixelateLevel = 0;
    fx.glow = false;
    fx.heat.on = false;
    fx.heatRows = 0;
    fx.underwater = false;
    fx.motionBlur = false;
    fx.motionCaptureRequests = 0;
    ++fx.motionBlurStarts;
    fx.drugged.on = false;
    fx.wobble = {};
    fx.wobbleActive = false;
    fx.zoom.on = false;
    fx.ZoomPercent = 100;
    fx.whiteFlash.on = false;
    for (LightningBolt& bolt : fx.bolts) {
        bolt.active = false;
        bolt.start = {10, 10};
        bolt.end = {200, 200};
        bolt.red = bolt.green = bolt.blue = 255;
        bolt.segments = 5;
        bolt.spread = 20;
        bolt.points.fill({1, 1});
        bolt.interval = 2;
        // At 1 an active bolt gets its points on its first tick, and interval 2 then renews them
        // every second tick.
        bolt.countdown = 1;
    }
}

void placeSuper8Lines(Engine& engine) {
    Super8Effect& s = engine.effects.super8;
    for (int32_t& x : s.lineX)
        x = effectRandom(engine, engine.world.globals.GameWidth);
    s.lineSpeed = {};
    s.brightness = 1;
    s.brightening = true;
    // The first super8 tick lowers this to 4, the count at which new blotches are made.
    s.blotchCountdown = 5;
}

void buildHeatRows(Engine& engine) {
    HeatEffect& heat = engine.effects.heat;
    const int H = std::max(engine.world.globals.GameHeight, 0);
    heat.rows.assign(static_cast<std::size_t>(H) + 1, 0);
    if (heat.fade) {
        // heatRows is the number of ticks for which still rows move in once the effect is off: H
        // with fading, 1 without.
        engine.effects.heatRows = H;
    } else {
        uint8_t previous = 0;
        for (int row = 0; row <= H;) {
            previous = nextHeatValue(engine, previous);
            const int run = effectRandom(engine, 10) + 1;
            // A run is 1 to 10 rows long, and the last one is cut off at row H.
            for (int end = std::min(row + run, H + 1); row < end; ++row)
                heat.rows[static_cast<std::size_t>(row)] = previous;
        }
        engine.effects.heatRows = 1;
    }
    heat.rowValue = heat.rows.back();
    heat.runCountdown = 0;
}

uint8_t nextHeatValue(Engine& engine, uint8_t previous) {
    int32_t v = effectRandom(engine, 3);
    // A 2 after 0, or a 0 after 2, becomes 1, so 1 is twice as likely as staying the same there.
    if ((previous == 0 && v == 2) || (previous == 2 && v == 0)) v = 1;
    return static_cast<uint8_t>(v);
}

void restartMotionBlur(Engine& engine) {
    EffectState& fx = engine.effects;
    fx.motionBlurFrames = 0;
    fx.motionCaptureRequests = 0;
    ++fx.motionBlurStarts;
}

void formBolt(Engine& engine, LightningBolt& bolt) {
    const int n = std::clamp(bolt.segments, 0, kBoltPoints);
    const double d = 1.0 / (n + 1);
    const double dx = bolt.end.x - bolt.start.x, dy = bolt.end.y - bolt.start.y;
    const int spread = std::max(bolt.spread, 0);
    for (int i = 1; i <= n; ++i) {
        const int j = effectRandom(engine, 100) - 50;
        // The shift of -50 to 49 hundredths of a gap keeps the points in order along the line.
        // With 5 segments the gap is 1/6, and point 1 falls between 1/12 and about 0.248.
        const double t = i * d + j / 100.0 * d;
        const double x = bolt.start.x + dx * t + effectRandom(engine, spread) - spread / 2.0;
        const double y = bolt.start.y + dy * t + effectRandom(engine, spread) - spread / 2.0;
        bolt.points[i] = {x, y};
    }
}

}  // namespace qm
