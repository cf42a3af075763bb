#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "render/canvas.h"
#include "world/array1.h"
#include "world/limits.h"
#include "world/types.h"

namespace qm {

enum class GlowType { Bloom, Emboss, Whoosh, Hell, Bright };

// A point of a lightning bolt, in game pixels.
struct RealPoint {
    double x = 0;
    double y = 0;
    bool operator==(const RealPoint&) const = default;
};

// Fog, noise or colour noise: while on, the alpha climbs to the target (by 2 per tick with the
// fade flag, else at once); once off it falls back to 0 the same way.
struct FadingOverlay {
    bool on = false;
    uint8_t target = 0;  // alpha
    int32_t alpha = 0;   // current; 2-steps may pass the target by one, so not a byte
    bool fade = false;
    int32_t frame = 0;  // noise textures: 0..15, two ticks per texture; fog has none
};

struct Super8Effect {
    bool on = false;
    std::array<int32_t, 3> lineX{};  // the three scratch lines
    std::array<int32_t, 3> lineSpeed{};
    int32_t brightness = 1;  // 1..5
    bool brightening = true;
    int32_t blotchCountdown = 5;
    std::array<Quad, 2> blotches{};
};

struct HeatEffect {
    bool on = false;
    bool fade = false;
    uint8_t rowValue = 0;  // the value that enters at the bottom, 0..2
    uint8_t runCountdown = 0;
    // Rows 0..H of the shimmer: 0 none, 1 and 2 its two strengths. Shifts up a row per tick.
    std::vector<uint8_t> rows;
};

struct DruggedEffect {
    bool on = false;
    int32_t amplitude = 100;          // 10..500
    std::array<TPoint, 4> targets{};  // where each wobble corner heads
};

struct ZoomEffect {
    bool on = false;
    int32_t target = 100;  // percent, even
    bool fade = false;
    bool slow = false;  // 1 percent per tick instead of 2
};

struct WhiteFlash {
    bool on = false;
    int32_t riseTicks = 0;
    int32_t fallTicks = 0;
    uint8_t counter = 0;
    uint8_t alpha = 0;
};

inline constexpr int kBoltPoints = 20;

struct LightningBolt {
    bool active = false;
    RealPoint start{10, 10};
    RealPoint end{200, 200};
    uint8_t red = 255, green = 255, blue = 255;
    int32_t segments = 5;  // at most kBoltPoints
    int32_t spread = 20;   // pixels a point may stray
    Array1<RealPoint, kBoltPoints> points = Array1<RealPoint, kBoltPoints>::filled({1, 1});
    Array1<RealPoint, kBoltPoints> previous;  // the shape before the last re-forming
    int32_t interval = 2;                     // ticks between re-formings, at most 10
    int32_t countdown = 1;
};

// Every screen effect: set by the effect commands, animated by the tick, read by drawing (the
// scene overlays, the effect passes and the frame composite). Drawing never changes it; what
// changes per drawn frame lives in the RenderState.
struct EffectState {
    // --- what the frame composite reads
    std::array<Vec2, 4> wobble{};  // corner offsets: top-left, top-right, bottom-right, bottom-left
    bool wobbleActive = false;  // the corners move; cleared once drugged is off and they are home
    int32_t ZoomPercent = 100;
    Vec2 zoomCentre{};
    bool flip = false;          // upside down
    bool mirror = false;        // left-right
    int32_t pixelateLevel = 0;  // pixelate or blur: 0 off, 1..3 (one state for both)
    bool SmoothScaling = true;
    bool negative = false;
    bool classicDark = false;
    GlowType glowType = GlowType::Bloom;
    double glowIntensity = 0;  // 0 = not drawn
    uint8_t glowStrength = 0;
    bool motionBlur = false;
    uint8_t motionBlurAlpha = 0;
    int32_t motionBlurFrames = 0;
    // Raised by one for each motion-blur copy asked for; the next drawn frame takes it. A
    // start of the effect sets it to 0 and raises motionBlurStarts, which sends the ring back
    // to its first slot.
    int64_t motionCaptureRequests = 0;
    int64_t motionBlurStarts = 0;
    bool FxShapesEnabled = false;
    bool warpspeed = false;
    int32_t heatRows = 0;  // the heat pass runs while above 0
    bool underwater = false;

    // --- the rest of each effect
    FadingOverlay fog;
    FadingOverlay noise;
    FadingOverlay colourNoise;
    bool scanlines = false;
    uint8_t scanlineAlpha = 0;
    bool monitor = false;
    uint8_t monitorAlpha = 0;
    int32_t monitorRoll = 0;  // -(H div 4)..-1 while rolling
    Super8Effect super8;
    bool glow = false;
    bool glowFade = false;
    bool glowRising = false;
    HeatEffect heat;
    int32_t warpspeedValue = 62;
    int32_t underwaterScroll = 1;  // 1..64
    DruggedEffect drugged;
    ZoomEffect zoom;
    WhiteFlash whiteFlash;
    Array1<LightningBolt, kLightningBolts> bolts;
};

}  // namespace qm
