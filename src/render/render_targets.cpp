#include "render/render_targets.h"

#include "render/canvas.h"

namespace qm {

RenderTargets createRenderTargets(Canvas& canvas, int gameWidth) {
    const int scale = gameWidth <= 1024 ? 1 : 2;
    RenderTargets t;
    t.edge = 1024 * scale;
    t.SceneTarget = canvas.addRenderTargets(2, t.edge);
    t.InterfaceTarget = canvas.addRenderTargets(2, t.edge);
    t.NoiseFrames = canvas.addRenderTargets(8, 512);
    t.ColorNoiseFrames = canvas.addRenderTargets(8, 512);
    t.ScanlineTexture = canvas.addRenderTargets(1, 512);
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

}  // namespace qm
