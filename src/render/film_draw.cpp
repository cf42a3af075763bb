/*
 * Copies the film's current frame into a stream image, then stretches that image over the window's
 * output rectangle. The upload comes first and records which start and frame number the image
 * holds. The draw compares that record with the engine's film state and fills the rectangle with
 * black when they differ.
 */
#include "render/film_draw.h"

#include "game/engine.h"
#include "render/render_state.h"

namespace qm {

namespace {

constexpr Argb kBlack = 0xFF000000;

}  // namespace

void uploadFilmPicture(const Engine& engine, const Drawing& out) {
    const FilmState& film = engine.film;
    const FilmFrame* frame = film.playing() ? film.frame : nullptr;
    // The canvas gets a bare pointer and takes width * height pixels from it, so a buffer of
    // another size must stop here. Widening to size_t first keeps the product from overflowing
    // int.
    if (!frame || frame->pixels.size() != static_cast<size_t>(frame->width) * frame->height) return;
    RenderState::FilmPicture& shown = out.state.film;
    Canvas& canvas = out.canvas;
    if (shown.image >= 0 && (shown.width != frame->width || shown.height != frame->height)) {
        canvas.removeImage(shown.image);
        shown.image = -1;
    }
    if (shown.image < 0) {
        shown.image = canvas.addStreamImage(frame->width, frame->height);
        shown.width = frame->width;
        shown.height = frame->height;
        shown.number = 0;
    }
    // An equal frame number under another start is still a new picture, so both must match to skip
    // the upload.
    if (shown.image < 0 || (shown.start == film.starts && shown.number == frame->number)) return;
    canvas.putStreamPixels(shown.image, frame->pixels.data());
    shown.start = film.starts;
    shown.number = frame->number;
}

void drawFilm(const Engine& engine, Canvas& canvas, const RenderState& state,
              const WindowGeometry& window) {
    const FilmState& film = engine.film;
    if (!film.playing()) return;
    const ScreenRect& r = window.outputRect;
    const float left = static_cast<float>(r.left), top = static_cast<float>(r.top);
    const float width = static_cast<float>(r.right - r.left);
    const float height = static_cast<float>(r.bottom - r.top);
    const RenderState::FilmPicture& shown = state.film;
    const bool pictureReady = film.frame && shown.image >= 0 && shown.start == film.starts &&
                              shown.number == film.frame->number;
    if (!pictureReady) {
        canvas.fillRect(left, top, width, height, kBlack, BlendEffect::Normal);
        return;
    }
    canvas.copyStreamImage(shown.image, left, top, width, height);
    canvas.setSmoothing(engine.effects.SmoothScaling);
}

}  // namespace qm
