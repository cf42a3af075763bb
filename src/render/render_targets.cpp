/*
 * Reserves the runs of off-screen textures that the frame passes draw into and restricts the
 * game-area ones to the game's size. createRenderTargets stores the first id of each run;
 * limitToGameArea later walks the same runs by first id and length. The lengths are written out in
 * both functions, so a count changed in one has to change in the other.
 */
#include "render/render_targets.h"

#include "render/canvas.h"

namespace qm {

RenderTargets createRenderTargets(Canvas& canvas, int gameWidth) {
    // A game 1024 pixels wide keeps scale 1; one of 1025 already gets scale 2 and 2048-pixel
    // targets.
    const int scale = gameWidth <= 1024 ? 1 : 2;
    RenderTargets t;
    t.edge = 1024 * scale;
    t.SceneTarget = canvas.addRenderTargets(2, t.edge);
    t.InterfaceTarget = canvas.addRenderTargets(2, t.edge);
    t.NoiseFrames = canvas.addRenderTargets(8, 512);
    t.ColorNoiseFrames = canvas.addRenderTargets(8, 512);
    t.ScanlineTexture = canvas.addRenderTargets(1, 512);
    // At scale 2 levels 1 to 3 are 1024, 512 and 256 pixels; entry 0 stays -1.
    for (int level = 1; level <= 3; ++level)
        t.PixelTargets[level] = canvas.addRenderTargets(2, (1024 >> level) * scale);
    t.MotionBlurHistory = canvas.addRenderTargets(5, t.edge);
    t.EffectScratch = canvas.addRenderTargets(8, t.edge);
    t.TransitionSnapshot = canvas.addRenderTargets(1, t.edge);
    t.ShapeMask = canvas.addRenderTargets(2, t.edge);
    for (int k = 1; k <= 3; ++k)
        t.FloorShapeTargets[k] = canvas.addRenderTargets(2, t.edge);
    for (int k = 1; k <= 3; ++k)
        t.MirrorShapeTargets[k] = canvas.addRenderTargets(2, t.edge);

    return t;
}

void limitToGameArea(const RenderTargets& t, Canvas& canvas, int gameWidth, int gameHeight) {
    if (gameWidth <= 0 || gameHeight <= 0) return;
    const auto limit = [&](int first, int count) {
        // A run that was not created still holds -1 and is skipped.
        if (first >= 0) canvas.limitTargets(first, count, gameWidth, gameHeight);
    };
    limit(t.SceneTarget, 2);
    limit(t.InterfaceTarget, 2);
    limit(t.MotionBlurHistory, 5);
    limit(t.EffectScratch, 8);
    limit(t.TransitionSnapshot, 1);
    limit(t.ShapeMask, 2);
    for (int k = 1; k <= 3; ++k) {
        limit(t.FloorShapeTargets[k], 2);
        limit(t.MirrorShapeTargets[k], 2);
    }
}

}  // namespace qm
