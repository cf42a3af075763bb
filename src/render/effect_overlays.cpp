// The screen effects drawn at the end of the scene: lightning and the overlays.

#include <algorithm>

#include "game/engine.h"
#include "render/effect_overlays.h"
#include "render/render_state.h"
#include "render/scene_colour.h"

namespace qm {

namespace {

constexpr int kEffectTextureEdge = 512;
constexpr int kMonitorFrames = 50;
constexpr int kBlotchesShownBelow = 4;
constexpr Argb kSuper8LineTop = 0x66000000;
constexpr Argb kSuper8LineBottom = 0x44000000;
constexpr CornerColours kBlotchColours = {0x66000000, 0x44000000, 0x99000000, 0x77000000};
constexpr int kFadedBoltStart = 0x77;
constexpr int kFadedBolt = 0x88;

Vec2 vec(RealPoint p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

Argb withAlpha(Argb rgb, int alpha) {
    return static_cast<Argb>(alpha & 0xFF) << 24 | (rgb & 0x00FFFFFF);
}

// A bolt through `points` 1..n from its start to its end: the start and the end take `endAlpha`,
// point 1 `nearEndAlpha` on its way from the start, every other end of a segment `alpha`. A bolt
// of no segments is a straight line.
void drawBoltLine(Canvas& canvas, const LightningBolt& bolt,
                  const Array1<RealPoint, kBoltPoints>& points, Argb rgb, int endAlpha,
                  int nearEndAlpha, int alpha) {
    const int n = std::clamp(bolt.segments, 0, kBoltPoints);
    if (n == 0) {
        canvas.line(vec(bolt.start), vec(bolt.end), withAlpha(rgb, alpha), withAlpha(rgb, alpha),
                    true);
        return;
    }
    canvas.line(vec(bolt.start), vec(points[1]), withAlpha(rgb, endAlpha),
                withAlpha(rgb, nearEndAlpha), true);
    for (int k = 1; k < n; ++k)
        canvas.line(vec(points[k]), vec(points[k + 1]), withAlpha(rgb, alpha),
                    withAlpha(rgb, alpha), true);
    canvas.line(vec(points[n]), vec(bolt.end), withAlpha(rgb, alpha), withAlpha(rgb, endAlpha),
                true);
}

// A noise texture over the game area, its 512 texels repeated across a larger game.
void drawNoise(const Engine& engine, const Drawing& out, int frames, const FadingOverlay& o) {
    if (frames < 0) return;
    const int texture = frames + o.frame / 2;
    const int W = engine.world.globals.GameWidth, H = engine.world.globals.GameHeight;
    const Argb colour = whiteWithAlpha(std::min(o.alpha, 255));
    for (int top = 0; top < H; top += kEffectTextureEdge) {
        for (int left = 0; left < W; left += kEffectTextureEdge) {
            const float w = static_cast<float>(std::min(kEffectTextureEdge, W - left));
            const float h = static_cast<float>(std::min(kEffectTextureEdge, H - top));
            out.canvas.texMap(texture, rectQuad(0, 0, w, h),
                              rectQuad(static_cast<float>(left), static_cast<float>(top), w, h),
                              allCorners(colour), BlendEffect::Normal);
        }
    }
}

// Three black bands rolling down; every 25 drawn frames they jump a quarter screen.
void drawMonitor(const Engine& engine, const Drawing& out) {
    int& frame = out.state.monitorFrame;
    frame = frame >= kMonitorFrames ? 1 : frame + 1;
    const EffectState& fx = engine.effects;
    const int W = engine.world.globals.GameWidth, H = engine.world.globals.GameHeight;
    const int jump = frame > kMonitorFrames / 2 ? H / 4 : 0;
    const Argb colour = static_cast<Argb>(fx.monitorAlpha) << 24;
    for (int below : {0, H / 2, H}) {
        const float y = static_cast<float>(fx.monitorRoll) + static_cast<float>(below + jump);
        out.canvas.fillRect(0, y, static_cast<float>(W), static_cast<float>(H / 5), colour,
                            BlendEffect::Normal);
    }
}

// A flickering brightness, three scratch lines and now and then two blotches.
void drawSuper8(const Engine& engine, const Drawing& out) {
    const Super8Effect& s = engine.effects.super8;
    const float W = static_cast<float>(engine.world.globals.GameWidth);
    const float H = static_cast<float>(engine.world.globals.GameHeight);
    const int grey = 15 * s.brightness;
    out.canvas.fillRect(0, 0, W, H, makeArgb(255, grey, grey, grey), BlendEffect::Add);
    for (int32_t x : s.lineX) {
        const float fx = static_cast<float>(x);
        out.canvas.line({fx, 0}, {fx + 4, H}, kSuper8LineTop, kSuper8LineBottom, true);
    }
    if (s.blotchCountdown < kBlotchesShownBelow) {
        for (const Quad& q : s.blotches)
            out.canvas.fillQuad(q, kBlotchColours, BlendEffect::Normal);
    }
}

}  // namespace

void drawLightningBolts(const Engine& engine, const Drawing& out) {
    if (engine.tick.ScreenState == ScreenState::leer) return;
    for (const LightningBolt& bolt : engine.effects.bolts) {
        if (!bolt.active) continue;
        const Argb rgb = makeArgb(0, bolt.red, bolt.green, bolt.blue);
        // The shape before the last re-forming, fainter and fading out towards both ends.
        if (bolt.segments >= 1)
            drawBoltLine(out.canvas, bolt, bolt.previous, rgb, 0, kFadedBoltStart, kFadedBolt);
        drawBoltLine(out.canvas, bolt, bolt.points, rgb, 0xFF, 0xFF, 0xFF);
    }
}

void DrawScreenOverlays(const Engine& engine, const Drawing& out) {
    const EffectState& fx = engine.effects;
    const RenderTargets& t = engine.targets;
    Canvas& canvas = out.canvas;
    const float W = static_cast<float>(engine.world.globals.GameWidth);
    const float H = static_cast<float>(engine.world.globals.GameHeight);
    if (fx.fog.alpha > 0) {
        // The room's light at half strength.
        const Rroom& room = engine.world.rooms.get(engine.world.globals.currentRoom);
        canvas.fillRect(0, 0, W, H,
                        makeArgb(std::min(fx.fog.alpha, 255), room.lightist[1] / 2,
                                 room.lightist[2] / 2, room.lightist[3] / 2),
                        BlendEffect::Normal);
    }
    if (fx.noise.alpha > 0) drawNoise(engine, out, t.NoiseFrames, fx.noise);
    if (fx.colourNoise.alpha > 0) drawNoise(engine, out, t.ColorNoiseFrames, fx.colourNoise);
    if (fx.scanlines) {
        canvas.texMap(t.ScanlineTexture, rectQuad(0, 0, kEffectTextureEdge, kEffectTextureEdge),
                      rectQuad(0, 0, W, H), allCorners(whiteWithAlpha(fx.scanlineAlpha)),
                      BlendEffect::Shadow);
    }
    if (fx.monitor) drawMonitor(engine, out);
    if (fx.super8.on) drawSuper8(engine, out);
    if (fx.whiteFlash.alpha > 0)
        canvas.fillRect(0, 0, W, H, whiteWithAlpha(fx.whiteFlash.alpha), BlendEffect::Normal);
}

}  // namespace qm
