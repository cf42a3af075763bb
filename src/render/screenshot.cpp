/*
 * Composes the current frame a second time at game size into an offscreen target, reads the pixels
 * back and writes them as a PNG.
 */
#include "render/screenshot.h"

#include <utility>
#include <vector>

#include "game/engine.h"
#include "platform/picture_file.h"
#include "render/compose_frame.h"
#include "render/film_draw.h"

namespace qm {

bool saveScreenshot(const Engine& engine, Canvas& canvas, const RenderState& state,
                    const std::filesystem::path& file) {
    const int W = engine.world.globals.GameWidth, H = engine.world.globals.GameHeight;
    // The last scratch copy is free between frames: the effect passes refill it before use.
    const int target = engine.targets.EffectScratch < 0 ? -1 : engine.targets.EffectScratch + 7;
    // Checked before anything is drawn, so a refused screenshot leaves the scratch target
    // untouched.
    if (!canvas.keepsPixels() || target < 0 || W <= 0 || H <= 0) return false;

    // An output rectangle of exactly the game's size takes the place of the real window's
    // geometry.
    WindowGeometry gameSized;
    gameSized.outputRect = {0, 0, W, H};
    gameSized.monitorWidth = W;
    gameSized.monitorHeight = H;
    canvas.beginTarget(target, 0xFF000000);
    ComposeFrame(engine, canvas, state, gameSized);
    drawFilm(engine, canvas, state, gameSized);
    canvas.endTarget();

    std::vector<Argb> pixels = canvas.readTarget(target, W, H);
    // An empty or short read fails here. Widening W first keeps the product out of int range
    // limits.
    if (pixels.size() != static_cast<std::size_t>(W) * H) return false;
    return writePng(file, W, H, pixels);
}

}  // namespace qm
