/*
 * Fills the textures for the noise and scanline overlays ahead of their use. Noise is computed
 * texel by texel from the engine's own generator and written in one go, while scanlines are drawn
 * as ordinary lines. Negative target numbers are skipped.
 */
#include "render/effect_textures.h"

#include <random>
#include <vector>

#include "game/engine.h"

namespace qm {

namespace {

constexpr int kEdge = 512;
constexpr int kSide = kEdge + 1;  // 0..512 inclusive, the last row and column fall outside
constexpr int kFrames = 8;

// 0..254, the range of the game's random(255).
uint32_t random255(Engine& engine) {
    return std::uniform_int_distribution<uint32_t>(0, 254)(engine.random);
}

// Calls `pixel` for all 513 x 513 positions and drops the last row and column. Those extra calls
// still advance the engine's generator, so shortening the loops would change every later random
// number.
template <class PixelFn>
void fillTarget(Engine& engine, int target, PixelFn pixel) {
    Canvas& canvas = *engine.canvas;
    if (target < 0 || !canvas.keepsPixels()) return;
    std::vector<Argb> pixels(static_cast<std::size_t>(kEdge) * kEdge);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Argb value = pixel();
            if (x < kEdge && y < kEdge) pixels[static_cast<std::size_t>(y) * kEdge + x] = value;
        }
    }
    canvas.beginTarget(target, 0x00000000);
    canvas.endTarget();
    canvas.writePixels(target, kEdge, kEdge, pixels);
}

}  // namespace

void noiserender(Engine& engine, int target) {
    // The multiplication copies one value into red, green and blue: 200 gives 0xFFC8C8C8.
    fillTarget(engine, target, [&] { return 0xFF000000u + random255(engine) * 0x010101u; });
}

void colornoiserender(Engine& engine, int target) {
    fillTarget(engine, target, [&] {
        // Separate initialisers fix the order of the three draws as red, green, blue.
        const uint32_t r = random255(engine), g = random255(engine), b = random255(engine);
        return 0xFF000000u | r << 16 | g << 8 | b;
    });
}

void scanlinerender(Engine& engine, int target) {
    Canvas& canvas = *engine.canvas;
    if (target < 0) return;
    canvas.beginTarget(target, 0x00000000);
    // Every third row from 2 on; the last, at y = 512, falls just below the texture.
    for (int i = 0; i <= 170; ++i) {
        const Vec2 from{0, static_cast<float>(3 * i + 2)}, to{kEdge, from.y};
        canvas.line(from, to, 0xFF888888, 0xFF888888, false);
        canvas.line(from, to, 0xFF000000, 0xFF000000, false);
    }
    canvas.endTarget();
}

void createEffectTextures(Engine& engine) {
    const RenderTargets& t = engine.targets;
    for (int i = 0; i < kFrames; ++i) {
        if (t.NoiseFrames >= 0) noiserender(engine, t.NoiseFrames + i);
    }
    for (int i = 0; i < kFrames; ++i) {
        if (t.ColorNoiseFrames >= 0) colornoiserender(engine, t.ColorNoiseFrames + i);
    }
    scanlinerender(engine, t.ScanlineTexture);
}

}  // namespace qm
