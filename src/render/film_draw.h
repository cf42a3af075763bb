#pragma once

namespace qm {

class Canvas;
struct Drawing;
struct Engine;
struct RenderState;
struct WindowGeometry;

// Puts the film's current picture on the canvas when it is new; before the frame is composed.
void uploadFilmPicture(const Engine& engine, const Drawing& out);

// The film over everything: its picture (black until there is one) stretched over the game's
// output rectangle of `window`, never over the letterbox bars. Nothing when no film plays.
void drawFilm(const Engine& engine, Canvas& canvas, const RenderState& state,
              const WindowGeometry& window);

}  // namespace qm
