/*
 * Draws the current picture of a running animation, reading the position from the engine without
 * advancing it. An inactive animation or a picture that is not loaded draws nothing.
 */
#include "render/scene_animation.h"

#include "game/engine.h"
#include "render/render_state.h"
#include "render/scene_colour.h"
#include "render/scene_images.h"

namespace qm {

void drawRunningAnimation(const Engine& engine, const Drawing& out) {
    const Rmovie& movie = engine.animation;
    if (!movie.active || movie.count <= 0) return;
    // anipos counts from 1 and indexes the image list, so it is tested before the lookup.
    if (movie.anipos < 1 || movie.anipos > kAnimationFrames) return;
    const Rimg* frame = drawableImage(engine.images, movie.images[movie.anipos]);
    if (!frame) return;
    const TRect& d = movie.display;
    out.canvas.texMap(frame->id, wholeImage(*frame),
                      rectQuad(static_cast<float>(d.left), static_cast<float>(d.top),
                               static_cast<float>(d.right), static_cast<float>(d.bottom)),
                      allCorners(kOpaqueWhite), BlendEffect::Normal);
}

}  // namespace qm
