// The screen effects' and the lightning's part of the game tick.

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "game/cutscene_skip.h"
#include "game/effect_rules.h"
#include "game/effect_tick.h"
#include "game/engine.h"
#include "util/numbers.h"

namespace qm {

namespace {

constexpr int kOverlayStep = 2;
constexpr int kNoiseFrames = 16;  // eight textures, two ticks each
constexpr int kMonitorRollPerTick = 12;
constexpr int kSuper8MaxSpeed = 5;
constexpr int kSuper8Margin = 10;
constexpr int kBlotchesAt = 4;
constexpr int kMotionBlurFramesMax = 200;
constexpr int kUnderwaterStripes = 64;
constexpr double kGlowStep = 0.01;

// Without the fade flag the alpha jumps straight to its goal. With it, a rise can pass an odd
// target by one (126 goes to 128 for target 127), while a fall stops at 0. An alpha already above
// a lowered target stays where it is.
void overlayStep(FadingOverlay& o) {
    if (o.on && o.alpha < o.target) {
        o.alpha = o.fade ? o.alpha + kOverlayStep : o.target;
    } else if (!o.on && o.alpha > 0) {
        o.alpha = o.fade ? std::max(o.alpha - kOverlayStep, 0) : 0;
    }
}

void noiseFrameStep(FadingOverlay& o) {
    // Frames run 0 to 15 and move on even while the overlay is off, as the caller does not check.
    o.frame = o.frame + 1 >= kNoiseFrames ? 0 : o.frame + 1;
}

// The bands roll 12 pixels a tick through -(H div 4)..-1.
void monitorStep(EffectState& fx, int H) {
    if (!fx.monitor) return;
    // Stepping pixel by pixel carries the rest of the move across the wrap. With H 480, a roll of
    // -5 reaches 0 after five steps, becomes -120 and ends the tick at -113.
    for (int i = 0; i < kMonitorRollPerTick; ++i) {
        if (fx.monitorRoll < 0) ++fx.monitorRoll;
        if (fx.monitorRoll >= 0) fx.monitorRoll = -(H / 4);
    }
}

Quad blotch(Engine& engine, int W, int H) {
    const auto r = [&](int k) { return static_cast<float>(effectRandom(engine, k)); };
    const Vec2 p{r(W), r(H)};
    // Corners go around the shape from p, the upper left. Braces evaluate from left to right,
    // which fixes the order of the random draws for a given seed.
    return {p, Vec2{p.x + 5 + r(30), p.y + r(15) - 7}, Vec2{p.x + 5 + r(30), p.y + 5 + r(30)},
            Vec2{p.x + r(15) - 7, p.y + 5 + r(30)}};
}

void super8Step(Engine& engine) {
    Super8Effect& s = engine.effects.super8;
    if (!s.on) return;
    const int W = engine.world.globals.GameWidth, H = engine.world.globals.GameHeight;
    // Brightness swings 1, 2, 3, 4, 5, 4, 3, 2 and back to 1, a period of eight ticks.
    if (s.brightening) {
        if (++s.brightness == 5) s.brightening = false;
    } else {
        if (--s.brightness == 1) s.brightening = true;
    }
    for (std::size_t i = 0; i < s.lineX.size(); ++i) {
        // Drawn even where a margin overrides it, so each line uses one number per tick. The
        // margins steer the speed and not the position, so a fast line may run past the edge
        // before it turns.
        int r = effectRandom(engine, 2);
        if (s.lineX[i] < kSuper8Margin) r = 1;
        if (s.lineX[i] > W - kSuper8Margin) r = 0;
        s.lineSpeed[i] =
            std::clamp(s.lineSpeed[i] + (r == 1 ? 1 : -1), -kSuper8MaxSpeed, kSuper8MaxSpeed);
        s.lineX[i] += s.lineSpeed[i];
    }
    // New blotches come 10 to 19 ticks apart: the restart value is also the number of ticks from
    // one count of 4 to the next.
    if (--s.blotchCountdown < 1) s.blotchCountdown = effectRandom(engine, 10) + 10;
    if (s.blotchCountdown == kBlotchesAt) {
        for (Quad& q : s.blotches)
            q = blotch(engine, W, H);
    }
}

// With the fade flag the glow swells to 1 in 100 ticks and then pulses between 0.5 and 1.
void glowStep(EffectState& fx) {
    double& I = fx.glowIntensity;
    // The order of these tests matters: a glow that reaches 1 clears glowRising and already loses
    // its first step in the same tick. Without the fade flag it jumps to 1 and stays there, since
    // the pulse needs that flag.
    if (fx.glow && I < 1 && fx.glowRising) I = fx.glowFade ? I + kGlowStep : 1;
    if (I >= 1) fx.glowRising = false;
    if (!fx.glow && I > 0) I = fx.glowFade ? I - kGlowStep : 0;
    if (fx.glow && I > 0.5 && !fx.glowRising && fx.glowFade) I -= kGlowStep;
    // Also restarts a glow switched on again while low with glowRising still false; its rise
    // begins on the next tick.
    if (fx.glow && I <= 0.5) fx.glowRising = true;
}

void shiftHeatRows(HeatEffect& heat, uint8_t entering) {
    // With no rows, begin() + 1 and back() would be invalid.
    if (heat.rows.empty()) return;
    std::copy(heat.rows.begin() + 1, heat.rows.end(), heat.rows.begin());
    heat.rows.back() = entering;
}

void heatStep(Engine& engine) {
    EffectState& fx = engine.effects;
    HeatEffect& heat = fx.heat;
    if (heat.on) {
        if (heat.runCountdown != 0) {
            shiftHeatRows(heat, heat.rowValue);
            --heat.runCountdown;
        } else {
            // This tick only picks the next run and moves nothing. A countdown of 3 then brings in
            // three rows of rowValue, one per tick.
            heat.runCountdown = static_cast<uint8_t>(effectRandom(engine, 10));
            heat.rowValue = nextHeatValue(engine, heat.rowValue);
        }
    } else if (fx.heatRows >= 1) {
        shiftHeatRows(heat, 0);
        --fx.heatRows;
    }
}

void motionBlurStep(EffectState& fx) {
    if (!fx.motionBlur) return;
    // 201 becomes 101, so the count stays bounded and keeps its last two digits.
    if (++fx.motionBlurFrames > kMotionBlurFramesMax) fx.motionBlurFrames -= 100;
    ++fx.motionCaptureRequests;
}

int towards(float from, int to) {
    const int at = static_cast<int>(from);
    return at < to ? at + 1 : at > to ? at - 1 : at;
}

void druggedStep(Engine& engine) {
    EffectState& fx = engine.effects;
    DruggedEffect& d = fx.drugged;
    if (d.on) {
        for (std::size_t k = 0; k < fx.wobble.size(); ++k) {
            const Vec2 at = fx.wobble[k];
            TPoint& target = d.targets[k];
            // Exact comparison works because towards() leaves whole numbers. Each point draws a
            // new target, 0 to amplitude - 1 on both axes, only once it has arrived.
            if (at.x == static_cast<float>(target.x) && at.y == static_cast<float>(target.y)) {
                target.x = effectRandom(engine, d.amplitude);
                target.y = effectRandom(engine, d.amplitude);
            }
        }
    }
    if (!fx.wobbleActive) return;
    bool home = true;
    for (std::size_t k = 0; k < fx.wobble.size(); ++k) {
        Vec2& at = fx.wobble[k];
        at = {static_cast<float>(towards(at.x, d.targets[k].x)),
              static_cast<float>(towards(at.y, d.targets[k].y))};
        home = home && at == Vec2{};
    }
    // Once off, no new targets are drawn, and the wobble ends when all points stand at 0,0. The
    // targets must be zero by then, or the points rest at them and the wobble stays active.
    if (!d.on && home) fx.wobbleActive = false;
}

void zoomStep(Engine& engine) {
    EffectState& fx = engine.effects;
    const ZoomEffect& z = fx.zoom;
    const int step = z.slow ? 1 : 2;
    int32_t& percent = fx.ZoomPercent;
    const int goal = z.on ? z.target : 100;
    // A cutscene skip cuts short only the way back to 100; a fading zoom to its target still goes
    // step by step.
    const bool atOnce = z.on ? !z.fade : (!z.fade || skipInProgress(engine));
    if (atOnce) percent = goal;
    // In 64 bits, so that a percent next to the end of the range (a damaged save) cannot wrap.
    int64_t next = percent;
    if (next < goal) {
        next += step;
    } else if (next > goal) {
        next -= step;
    }
    percent = static_cast<int32_t>(std::clamp<int64_t>(next, std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max()));
}

// Up to full white in its rise ticks, held while on, down in its fall ticks once off.
void whiteFlashStep(WhiteFlash& f) {
    // A time below one tick has no steps: the flash stays at full white.
    const auto alpha = [](int counter, int ticks) -> uint8_t {
        if (ticks < 1) return 255;
        // With 4 rise ticks the alpha goes 64, 128, 191, 255.
        return static_cast<uint8_t>(roundHalfEven(static_cast<double>(counter) * 255 / ticks));
    };
    if (f.on && f.counter < f.riseTicks) {
        ++f.counter;
        f.alpha = alpha(f.counter, f.riseTicks);
        if (f.counter == f.riseTicks) {
            f.counter = static_cast<uint8_t>(f.fallTicks);
            // Equal values end the rise branch, so the flash holds while on, and the counter is
            // ready for the fall. The rise time is lost here, so another flash needs it set again.
            f.riseTicks = f.fallTicks;
        }
    } else if (!f.on && f.counter > 0) {
        --f.counter;
        f.alpha = alpha(f.counter, f.fallTicks);
    }
}

}  // namespace

// Super8, heat and the drugged wobble draw from the same generator, so changing their order
// changes a seeded run.
void screenEffectsStep(Engine& engine) {
    EffectState& fx = engine.effects;
    const int H = engine.world.globals.GameHeight;
    overlayStep(fx.fog);
    for (FadingOverlay* o : {&fx.noise, &fx.colourNoise}) {
        overlayStep(*o);
        noiseFrameStep(*o);
    }
    monitorStep(fx, H);
    super8Step(engine);
    glowStep(fx);
    heatStep(engine);
    // The scroll runs from 1 to 64 and then starts again at 1.
    if (fx.underwater && ++fx.underwaterScroll > kUnderwaterStripes) fx.underwaterScroll = 1;
    motionBlurStep(fx);
    druggedStep(engine);
    zoomStep(engine);
    whiteFlashStep(fx.whiteFlash);
}

void lightningStep(Engine& engine) {
    for (LightningBolt& bolt : engine.effects.bolts) {
        // Below 0 (an interval below 1) the countdown never comes back to 0: it stops there.
        if (!bolt.active || bolt.countdown < 0 || --bolt.countdown != 0) continue;
        bolt.countdown = bolt.interval;
        // Must come before formBolt, which overwrites the points in place.
        bolt.previous = bolt.points;
        formBolt(engine, bolt);
    }
}

}  // namespace qm
