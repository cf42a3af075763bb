/*
 * Turns the screen effect commands into settings in the engine's shared effect state. A start
 * looks its first field up in a table of starters and hands the matching one the engine and the
 * raw argument text, from which it reads its own fields. Starters read the numbers they need
 * before they write effect state, so a field that is no number leaves a running effect untouched.
 * Some effects share a value or exclude each other, so a start may change or end another effect.
 * Slow motion is kept in the tick state, and the negative flag is handled outside the table.
 */
#include "script/commands/effects.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "game/effect_rules.h"
#include "game/engine.h"
#include "script/evaluate.h"
#include "script/expand.h"
#include "util/args.h"
#include "util/numbers.h"
#include "util/text.h"

namespace qm::commands {

namespace {

// Bounds of the slow motion target, on the scale where the level starts at 255. The upper bound
// keeps the target at least one step below that start, even for a strength of 100 percent or more.
constexpr int kSlowMotionLowest = 88;
constexpr int kSlowMotionHighest = 254;

// The fields of one starteffect command. A numeric field is evaluated (an empty one gives 0);
// one that is no number leaves the effect as it was.
struct EffectArgs {
    Engine& engine;
    // A view into the command's own text, so an EffectArgs must not outlive the command.
    // starteffect builds it as a temporary for a single call.
    std::string_view args;

    // The current value is set to 0 first, so a field with a leading operator counts from 0 and
    // not from what an earlier command left behind.
    std::optional<int32_t> number(int n) const {
        engine.script.CurrentReal = 0.0;
        return evaluateNumber(engine, ArgField(args, n));
    }
    // A number field where 0 (or an empty field) stands for `fallback`.
    std::optional<int32_t> numberOr(int n, int32_t fallback) const {
        // No number passes through as nullopt, so the caller can give up. A written 0 cannot be
        // told from an empty field: noise with strength 0 runs at its fallback of 10.
        const std::optional<int32_t> v = number(n);
        return v && *v == 0 ? fallback : v;
    }
    // Lower-cased but not expanded: a bracketed variable in a mode field is compared as plain
    // text.
    std::string mode(int n) const { return lowerAscii(ArgField(args, n)); }
    bool fades(int n) const { return mode(n) == "fade"; }
    // A whole number after bracket expansion, not evaluated.
    std::optional<int32_t> whole(int n) const {
        return parseWholeNumber(Expand(engine, ArgField(args, n)));
    }
};

EffectState& effects(const EffectArgs& a) {
    return a.engine.effects;
}

// Starting an overlay that is already on begins again from alpha 0, with the new target and fade
// mode.
void startOverlay(FadingOverlay& o, int64_t percent, bool fade) {
    o.target = effectAlpha(percent);
    o.alpha = 0;
    o.fade = fade;
    o.on = true;
}

void startFog(const EffectArgs& a) {
    int32_t percent = 50;
    // Fog tests for the empty field itself instead of using numberOr, so a written 0 stays 0
    // percent and only a field left out gives 50.
    if (!ArgField(a.args, 2).empty()) {
        const std::optional<int32_t> v = a.number(2);
        if (!v) return;
        percent = *v;
    }
    startOverlay(effects(a).fog, percent, a.fades(3));
}

void startNoise(const EffectArgs& a) {
    // Strength is capped before it becomes an alpha: 150 is treated as 100.
    if (const auto v = a.numberOr(2, 10))
        startOverlay(effects(a).noise, std::min(*v, 100), a.fades(3));
}

// The alpha keeps only its low 8 bits, so strengths above 100 wrap.
void startColourNoise(const EffectArgs& a) {
    if (const auto v = a.numberOr(2, 10)) startOverlay(effects(a).colourNoise, *v, a.fades(3));
}

// Scanlines read no fade mode; the alpha set here is the full one at once.
void startScanlines(const EffectArgs& a) {
    const auto v = a.numberOr(2, 25);
    if (!v) return;
    effects(a).scanlineAlpha = effectAlpha(*v);
    effects(a).scanlines = true;
}

void startMonitor(const EffectArgs& a) {
    const auto v = a.numberOr(2, 34);
    if (!v) return;
    EffectState& fx = effects(a);
    fx.monitorAlpha = effectAlpha(*v);
    // The roll starts at minus a quarter of the game height, for example -120 at a height of 480.
    fx.monitorRoll = -(a.engine.world.globals.GameHeight / 4);
    fx.monitor = true;
}

void startSuper8(const EffectArgs& a) {
    effects(a).super8.on = true;
}

// Slow motion belongs to the tick, whose timer-speed step moves the level to the target.
void startSlowMotion(const EffectArgs& a) {
    const auto v = a.numberOr(2, 50);
    if (!v) return;
    TickState& t = a.engine.tick;
    // The clamp works on 64 bits and the narrowing comes after it, so a huge strength ends at the
    // upper bound instead of wrapping.
    t.slowMotionTarget = static_cast<int32_t>(
        std::clamp<int64_t>(scaledPercent(*v, 255), kSlowMotionLowest, kSlowMotionHighest));
    // A new start goes back to the full level, even when slow motion is already running.
    t.SlowMotionLevel = 255;
    t.slowMotionFade = a.fades(3);
    t.slowMotionActive = true;
}

void startFlip(const EffectArgs& a) {
    effects(a).flip = true;
}

void startMirror(const EffectArgs& a) {
    effects(a).mirror = true;
}

// Pixelate and blur share one level; blur draws it with smooth scaling.
void startPixelate(const EffectArgs& a, bool blur) {
    const auto v = a.number(2);
    if (!v) return;
    // Level 0 is the off state that stopeffect sets, so a start never goes below 1: an empty field
    // gives 0 and is raised to 1, while 7 is lowered to 3.
    effects(a).pixelateLevel = std::clamp(*v, 1, 3);
    // The later command decides the look: pixelate after blur turns smooth scaling off again.
    effects(a).SmoothScaling = blur;
}

// The five glow names share one set of fields, so starting one while another runs replaces its
// type and begins again from intensity 0. Strength is capped at 50, and motion blur is switched
// off.
void startGlow(const EffectArgs& a, GlowType type) {
    const auto v = a.numberOr(2, 17);
    if (!v) return;
    EffectState& fx = effects(a);
    fx.glowStrength = static_cast<uint8_t>(std::min(*v, 50) & 0xFF);
    fx.glowFade = a.fades(3);
    fx.glowIntensity = 0;
    fx.glowRising = true;
    fx.glowType = type;
    fx.glow = true;
    fx.motionBlur = false;
}

void startWarpspeed(const EffectArgs& a) {
    const auto v = a.numberOr(2, 62);
    if (!v) return;
    EffectState& fx = effects(a);
    fx.warpspeedValue = *v;
    // Warpspeed, heat and underwater exclude one another; each of the three starters clears the
    // other two flags.
    fx.heat.on = false;
    fx.underwater = false;
    fx.warpspeed = true;
}

void startHeat(const EffectArgs& a) {
    EffectState& fx = effects(a);
    fx.heat.on = true;
    fx.warpspeed = false;
    fx.underwater = false;
    // Heat takes no strength, so its fade word stands in field 2, where most starters read their
    // number.
    fx.heat.fade = a.fades(2);
    buildHeatRows(a.engine);
}

void startMotionBlur(const EffectArgs& a) {
    const auto v = a.numberOr(2, 30);
    if (!v) return;
    EffectState& fx = effects(a);
    fx.motionBlurAlpha = static_cast<uint8_t>(std::min(*v, 50) & 0xFF);
    restartMotionBlur(a.engine);
    // Motion blur replaces a glow and a pixelate or blur level. The glow starter switches motion
    // blur off in return; the pixelate starter leaves it on.
    fx.glow = false;
    fx.glowIntensity = 0;
    fx.pixelateLevel = 0;
    fx.motionBlur = true;
}

void startDrugged(const EffectArgs& a) {
    const auto v = a.numberOr(2, 100);
    if (!v) return;
    EffectState& fx = effects(a);
    // Amplitude stays within 10 to 500; an empty field gives 100.
    fx.drugged.amplitude = std::clamp(*v, 10, 500);
    // Wobble and targets are cleared so that a restart begins from rest. Two flags are set because
    // stopeffect clears only drugged.on: wobbleActive stays set while the wobble runs down.
    fx.wobble = {};
    fx.drugged.targets = {};
    fx.wobbleActive = true;
    fx.drugged.on = true;
}

// A zoom always starts again from 100 percent; its target is made even.
void startZoom(const EffectArgs& a) {
    const auto x = a.number(2), y = a.number(3), percent = a.number(4);
    if (!x || !y || !percent) return;
    EffectState& fx = effects(a);
    const std::string mode = a.mode(5);
    fx.zoomCentre = {static_cast<float>(*x), static_cast<float>(*y)};
    // Integer division drops the odd step: 151 becomes 150.
    fx.zoom.target = *percent / 2 * 2;
    // "fadeslow" sets both flags, since it also begins with "fade"; plain "fade" sets only the
    // first.
    fx.zoom.fade = mode.starts_with("fade");
    fx.zoom.slow = mode == "fadeslow";
    fx.ZoomPercent = 100;
    fx.zoom.on = true;
}

void startUnderwater(const EffectArgs& a) {
    EffectState& fx = effects(a);
    fx.heat.on = false;
    fx.warpspeed = false;
    fx.underwaterScroll = 1;
    fx.underwater = true;
}

void startClassicDark(const EffectArgs& a) {
    effects(a).classicDark = true;
}

// Rise and fall in milliseconds, read as written (not evaluated).
void startWhiteFlash(const EffectArgs& a) {
    // Only an empty field takes the fallback; a written 0 stays 0, unlike in numberOr.
    const auto ms = [&](int n, int32_t fallback) -> std::optional<int32_t> {
        const std::string field = a.mode(n);
        return field.empty() ? fallback : parseWholeNumber(field);
    };
    const auto rise = ms(2, 200), fall = ms(3, 400);
    if (!rise || !fall) return;
    WhiteFlash& f = effects(a).whiteFlash;
    // One tick stands for 20 ms, so the defaults of 200 and 400 give 10 and 20 ticks. Anything
    // below 20 ms rounds down to 0 ticks.
    f.riseTicks = *rise / 20;
    f.fallTicks = *fall / 20;
    f.counter = 0;
    f.alpha = 0;
    f.on = true;
}

// Bolt n with new parameters, or with its own when only the number is given, formed anew.
void startLightning(const EffectArgs& a) {
    const std::optional<int32_t> n = a.whole(2);
    // A number outside the bolts gives a null pointer, and the command then does nothing.
    LightningBolt* bolt = n ? effects(a).bolts.at(*n) : nullptr;
    if (!bolt) return;
    // Field 3 alone decides, after expansion, whether new parameters follow. When it is empty, the
    // bolt keeps its ends, colour and timing.
    if (!Expand(a.engine, ArgField(a.args, 3)).empty()) {
        const auto x1 = a.number(3), y1 = a.number(4), x2 = a.number(5), y2 = a.number(6);
        const auto red = a.whole(7), green = a.whole(8), blue = a.whole(9);
        const auto segments = a.number(10), spread = a.number(11), interval = a.number(12);
        // All ten values must be read before the first is stored; one bad field leaves the bolt as
        // it was and does not form it anew.
        if (!x1 || !y1 || !x2 || !y2 || !red || !green || !blue || !segments || !spread ||
            !interval)
            return;
        bolt->start = {static_cast<double>(*x1), static_cast<double>(*y1)};
        bolt->end = {static_cast<double>(*x2), static_cast<double>(*y2)};
        // Only the low byte of a colour counts: 256 becomes 0 and 300 becomes 44.
        bolt->red = static_cast<uint8_t>(*red & 0xFF);
        bolt->green = static_cast<uint8_t>(*green & 0xFF);
        bolt->blue = static_cast<uint8_t>(*blue & 0xFF);
        bolt->segments = std::min(*segments, kBoltPoints);
        bolt->spread = *spread;
        bolt->interval = std::min(*interval, 10);
    }
    formBolt(a.engine, *bolt);
    // Copied after the bolt is formed, so that the previous shape equals the new one at the start
    // and no older shape is left in it.
    bolt->previous = bolt->points;
    bolt->active = true;
}

using Starter = void (*)(const EffectArgs&);

struct NamedStarter {
    std::string_view name;
    Starter start;
};

// Names must be in lower case, because the lookup compares them with a lower-cased name. Starters
// that take a second argument are wrapped in lambdas without captures, which convert to the plain
// function pointer.
constexpr NamedStarter kStarters[] = {
    {"lightning", startLightning},
    {"fog", startFog},
    {"noise", startNoise},
    {"colornoise", startColourNoise},
    {"scanlines", startScanlines},
    {"monitor", startMonitor},
    {"super8", startSuper8},
    {"slowmotion", startSlowMotion},
    {"flip", startFlip},
    {"mirror", startMirror},
    {"pixelate", [](const EffectArgs& a) { startPixelate(a, false); }},
    {"blur", [](const EffectArgs& a) { startPixelate(a, true); }},
    {"bloom", [](const EffectArgs& a) { startGlow(a, GlowType::Bloom); }},
    {"emboss", [](const EffectArgs& a) { startGlow(a, GlowType::Emboss); }},
    {"whoosh", [](const EffectArgs& a) { startGlow(a, GlowType::Whoosh); }},
    {"hell", [](const EffectArgs& a) { startGlow(a, GlowType::Hell); }},
    {"bright", [](const EffectArgs& a) { startGlow(a, GlowType::Bright); }},
    {"warpspeed", startWarpspeed},
    {"heat", startHeat},
    {"motionblur", startMotionBlur},
    {"drugged", startDrugged},
    {"zoom", startZoom},
    {"underwater", startUnderwater},
    {"classicdark", startClassicDark},
    {"whiteflash", startWhiteFlash},
};

// The negative flag goes by the whole argument text as written: "Negative" or "negative; 1"
// do not count.
bool namesNegative(std::string_view args) {
    return args == "negative" || args == "negativ";
}

}  // namespace

void starteffect(Engine& engine, const Command& command) {
    if (namesNegative(command.args)) engine.effects.negative = true;
    // Only the name is expanded here; starters get the raw text and expand their own fields. A
    // name that is not in the table does nothing.
    const std::string name = lowerAscii(Expand(engine, ArgField(command.args, 1)));
    for (const NamedStarter& s : kStarters) {
        if (s.name == name) {
            s.start(EffectArgs{engine, command.args});
            return;
        }
    }
}

// Switching off clears the on flags; fog, noise, glow, heat, slow motion, zoom, the white flash
// and the wobble then run down in the tick.
void stopeffect(Engine& engine, const Command& command) {
    EffectState& fx = engine.effects;
    const std::string name = lowerAscii(Expand(engine, ArgField(command.args, 1)));
    const bool all = name == "all";
    const auto stops = [&](std::string_view effect) { return all || name == effect; };
    if (stops("fog")) fx.fog.on = false;
    if (stops("noise")) fx.noise.on = false;
    if (stops("colornoise")) fx.colourNoise.on = false;
    if (stops("whiteflash")) fx.whiteFlash.on = false;
    if (stops("scanlines")) fx.scanlines = false;
    if (stops("monitor")) fx.monitor = false;
    if (stops("super8")) fx.super8.on = false;
    if (stops("slowmotion")) engine.tick.slowMotionActive = false;
    if (stops("flip")) fx.flip = false;
    if (stops("classicdark")) fx.classicDark = false;
    if (stops("mirror")) fx.mirror = false;
    if (stops("zoom")) fx.zoom.on = false;
    if (stops("motionblur")) fx.motionBlur = false;
    if (stops("heat")) fx.heat.on = false;
    if (stops("warpspeed")) fx.warpspeed = false;
    if (stops("underwater")) fx.underwater = false;
    // Both names clear the one shared level, so stopping pixelate also ends a blur. Smooth scaling
    // is reset only under the name blur or all.
    if (stops("pixelate") || stops("blur")) fx.pixelateLevel = 0;
    if (stops("blur")) fx.SmoothScaling = false;
    if (stops("drugged")) {
        fx.drugged.on = false;
        fx.drugged.targets = {};
    }
    // There is one glow flag, so any of the five names stops whichever glow is running.
    if (stops("bloom") || stops("emboss") || stops("hell") || stops("bright") || stops("whoosh"))
        fx.glow = false;
    if (stops("lightning")) {
        const std::string bolt = Expand(engine, ArgField(command.args, 2));
        // With a bolt number only that bolt goes out, and a number that fits no bolt changes
        // nothing. Without a number, or for "all", every bolt goes out.
        if (!bolt.empty() && !all) {
            const std::optional<int32_t> n = parseWholeNumber(bolt);
            if (LightningBolt* b = n ? fx.bolts.at(*n) : nullptr) b->active = false;
        } else {
            for (LightningBolt& b : fx.bolts)
                b.active = false;
        }
    }
    // Tested on the raw text, not on `name`: "all" must be written exactly so to clear the
    // negative flag.
    if (namesNegative(command.args) || command.args == "all") fx.negative = false;
}

void enablefxshape(Engine& engine, const Command& command) {
    // Any text other than "true", in upper or lower case, switches the shapes off, an empty
    // argument included.
    engine.effects.FxShapesEnabled = lowerAscii(command.args) == "true";
}

}  // namespace qm::commands
