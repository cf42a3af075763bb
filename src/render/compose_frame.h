#pragma once

namespace qm {

class Canvas;
struct Engine;
struct RenderState;
struct WindowGeometry;

// The final composite into the window (window pixels): the previous frame's scene, or its
// pixelated copy, on the output rectangle with zoom, wobble, flip and mirror; the negative,
// glow and motion-blur copies; the interface layer; the letterbox bars. Outside the game only
// the scene is drawn, and nothing at all while flipped or mirrored. `window` places the game in
// the window: the engine's geometry, or a game-sized one for a screenshot.
void ComposeFrame(const Engine& engine, Canvas& canvas, const RenderState& state,
                  const WindowGeometry& window);

}  // namespace qm
