/*
 * Composes the picture from textures drawn earlier: the scene, its glow copies, the motion-blur
 * history, the interface and finally the black bars. Wobble and zoom become corner offsets that
 * sceneQuad turns into the quad shared by the scene layers, so these stay aligned. Outside
 * EngineState::ingame it stops after at most a plain scene. Engine and render state are only read,
 * and neither beginWindow nor present is called here.
 */
#include "render/compose_frame.h"

#include <cmath>
#include <utility>

#include "game/engine.h"
#include "render/render_state.h"
#include "util/numbers.h"

namespace qm {

namespace {

constexpr Argb kWhite = 0xFFFFFFFF;
constexpr Argb kBlack = 0xFF000000;
constexpr Argb kClassicDarkGrey = 0xFF222222;

// How a glow is built: the number of enlarged scene copies and the way each is blended.
struct GlowStyle {
    BlendEffect blend;
    int copies;
};

GlowStyle glowStyle(GlowType type) {
    switch (type) {
        case GlowType::Bloom:
            return {BlendEffect::Add, 6};
        case GlowType::Emboss:
            return {BlendEffect::InvMultiply, 3};
        case GlowType::Whoosh:
            return {BlendEffect::Normal, 6};
        case GlowType::Hell:
            return {BlendEffect::Multiply, 2};
        case GlowType::Bright:
            return {BlendEffect::SrcColorAdd, 2};
    }
    // A value outside the enum yields no copies, so no glow is drawn.
    return {BlendEffect::Normal, 0};
}

float rounded(double value) {
    return static_cast<float>(roundHalfEven(value));
}

// The scene quad on the output rectangle: corner offsets c pushed outward, shifted by the zoom
// centre (dx, dy) and grown by `grow` on every side, then flipped and mirrored.
Quad sceneQuad(const ScreenRect& r, const std::array<Vec2, 4>& c, Vec2 d, float grow, bool flip,
               bool mirror) {
    const float L = static_cast<float>(r.left), T = static_cast<float>(r.top);
    const float R = static_cast<float>(r.right), B = static_cast<float>(r.bottom);
    Quad q = {Vec2{L + d.x - c[0].x - grow, T + d.y - c[0].y - grow},
              Vec2{R + d.x + c[1].x + grow, T + d.y - c[1].y - grow},
              Vec2{R + d.x + c[2].x + grow, B + d.y + c[2].y + grow},
              Vec2{L + d.x - c[3].x - grow, B + d.y + c[3].y + grow}};
    // The texels keep their order, so exchanging destination corners turns the picture over. Flip
    // trades y with the diagonal corner while mirror trades x along the same edge, which matters
    // when the corner offsets differ.
    if (flip) {
        std::swap(q[0].y, q[2].y);
        std::swap(q[1].y, q[3].y);
    }
    if (mirror) {
        std::swap(q[0].x, q[1].x);
        std::swap(q[3].x, q[2].x);
    }
    return q;
}

// The low byte of strength x intensity, in 24-bit fixed point as the effect computes it.
uint8_t glowAlpha(const EffectState& fx) {
    // Strength 100 at intensity 0.5 gives 50. The fraction is cut off and values from 256 wrap:
    // 300 at intensity 1 gives 44.
    const int64_t scaled = roundHalfEven(fx.glowStrength * 16777216.0 * fx.glowIntensity);
    return static_cast<uint8_t>((scaled / 16777216) % 256);
}

void drawBars(Canvas& canvas, const WindowGeometry& g) {
    const ScreenRect& r = g.outputRect;
    const float mw = static_cast<float>(g.monitorWidth), mh = static_cast<float>(g.monitorHeight);
    if (r.left > 0) canvas.fillRect(0, 0, r.left, mh, kBlack, BlendEffect::Normal);
    // The right bar is as wide as the left one plus 10, so an odd pixel lost in halving leaves no
    // gap; the surplus falls past the edge. For a rectangle from 240 to 1680 on 1920 it spans 1680
    // to 1930. In a window smaller than the monitor the test also holds, and the strip lies beyond
    // the client area.
    if (r.right < g.monitorWidth)
        canvas.fillRect(r.right, 0, r.left + 10, mh, kBlack, BlendEffect::Normal);
    if (r.top > 0) canvas.fillRect(0, 0, mw, r.top, kBlack, BlendEffect::Normal);
    if (r.bottom < g.monitorHeight)
        canvas.fillRect(0, r.bottom, mw, r.top + 10, kBlack, BlendEffect::Normal);
}

}  // namespace

void ComposeFrame(const Engine& engine, Canvas& canvas, const RenderState& state,
                  const WindowGeometry& window) {
    const EffectState& fx = engine.effects;
    const RenderTargets& targets = engine.targets;
    const int parity = state.frameParity;
    const int W = engine.world.globals.GameWidth, H = engine.world.globals.GameHeight;
    const ScreenRect& out = window.outputRect;
    const bool screenShown = engine.tick.ScreenState != ScreenState::leer;

    canvas.setMipmapping(true);
    canvas.setSmoothing(fx.SmoothScaling);

    // A copy, because the zoom growth is added to the wobble offsets below.
    std::array<Vec2, 4> c = fx.wobble;
    const double Z = fx.ZoomPercent;
    // Growth goes only to the right and bottom corners, and d then shifts everything back so the
    // zoom centre stays put. At 150 percent with width 640 and centre 320, growth is 320 and d.x
    // is -160, so each side gains 160. At 100 percent both are zero.
    const float zoomX = rounded(W / 100.0 * Z - W), zoomY = rounded(H / 100.0 * Z - H);
    c[1].x += zoomX;
    c[2].x += zoomX;
    c[2].y += zoomY;
    c[3].y += zoomY;
    const Vec2 d{fx.zoomCentre.x - rounded(fx.zoomCentre.x / 100.0 * Z),
                 fx.zoomCentre.y - rounded(fx.zoomCentre.y / 100.0 * Z)};

    if (fx.classicDark) canvas.fillRect(0, 0, W, H, kClassicDarkGrey, BlendEffect::Normal);

    int source = previousFrame(targets.SceneTarget, parity);
    int divisor = 1;
    if (fx.pixelateLevel >= 1 && fx.pixelateLevel <= 3) {
        source = previousFrame(targets.PixelTargets[fx.pixelateLevel], parity);
        // Level 3 divides by 8, so a 640x480 game reads 80x60 texels and stretches them over the
        // same quad. Levels outside 1 to 3 keep the full scene.
        divisor = 1 << fx.pixelateLevel;
    }
    BlendEffect blend = BlendEffect::Normal;
    if (fx.negative && screenShown) {
        // InvMultiply scales what is already there by one minus the source, so a white ground is
        // needed to get the negative: a source of 0.25 leaves 0.75.
        canvas.fillRect(out.left, out.top, out.right - out.left, out.bottom - out.top, kWhite,
                        BlendEffect::Normal);
        blend = BlendEffect::InvMultiply;
    }
    const Quad texels =
        rectQuad(0, 0, static_cast<float>(W / divisor), static_cast<float>(H / divisor));
    const Quad outQuad = rectQuad(out.left, out.top, out.right - out.left, out.bottom - out.top);

    if (engine.world.globals.EngineState != EngineState::ingame) {
        if (fx.flip || fx.mirror) return;
        canvas.texMap(source, texels, outQuad, allCorners(kWhite), BlendEffect::Normal);
        return;
    }

    canvas.texMap(source, texels, sceneQuad(out, c, d, 0, fx.flip, fx.mirror), allCorners(kWhite),
                  blend);

    bool glowDrawn = false;
    BlendEffect glowBlend = BlendEffect::Normal;
    if (screenShown && fx.glowIntensity > 0) {
        const GlowStyle style = glowStyle(fx.glowType);
        const Argb colour = static_cast<Argb>(glowAlpha(fx)) << 24 | 0x00FFFFFF;
        // Copy k is 4 * k pixels larger on every side, so six copies reach 24 pixels outward.
        for (int k = 1; k <= style.copies; ++k) {
            canvas.texMap(source, texels,
                          sceneQuad(out, c, d, static_cast<float>(4 * k), fx.flip, fx.mirror),
                          allCorners(colour), style.blend);
        }
        glowDrawn = style.copies > 0;
        glowBlend = style.blend;
    }

    if (fx.motionBlur && screenShown && fx.motionBlurFrames > 10) {
        const Quad full = rectQuad(0, 0, static_cast<float>(W), static_cast<float>(H));
        const Argb colour = static_cast<Argb>(fx.motionBlurAlpha) << 24 | 0x00FFFFFF;
        for (int n = 4; n >= 1; --n) {
            // History slots run from 1 to 5 in a ring. With motionBlurSlot 4 the loop visits 2, 1,
            // 5 and 4, so the slot it names is drawn last, on top, and slot 3 is left out.
            int slot = state.motionBlurSlot + n - 1;
            if (slot > 5) slot -= 5;
            // During a wobble each history picture uses the corners stored with its slot;
            // otherwise the current ones serve for all.
            const std::array<Vec2, 4>& corners =
                fx.wobbleActive ? state.motionBlurCorners[slot] : c;
            // Without a history the id must stay -1, which draws nothing; adding the slot would
            // address some other texture.
            const int texture =
                targets.MotionBlurHistory < 0 ? -1 : targets.MotionBlurHistory + slot - 1;
            canvas.texMap(texture, full, sceneQuad(out, corners, d, 0, fx.flip, fx.mirror),
                          allCorners(colour), glowDrawn ? glowBlend : blend);
        }
    }

    // The interface goes on the plain output rectangle, so wobble, zoom, flip and mirror leave it
    // in place.
    canvas.texMap(previousFrame(targets.InterfaceTarget, parity),
                  rectQuad(0, 0, static_cast<float>(W), static_cast<float>(H)), outQuad,
                  allCorners(kWhite), BlendEffect::Normal);
    // Last, so that the bars cover whatever the enlarged quads spilled past the output rectangle.
    drawBars(canvas, window);
}

}  // namespace qm
