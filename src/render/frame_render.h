#pragma once

namespace qm {

struct Drawing;
struct Engine;
struct RenderState;

// One frame from the run loops: stores the frame's action text when the interface is drawn, then
// draws the frame with drawFrame into the engine's canvas, loading pictures on first use into its
// store, and marks a transition snapshot that was asked for as taken.
void renderFrame(Engine& engine, RenderState& state);

// The drawing part of one frame: the transition snapshot when one is wanted, FX shape
// reflections, the scene, the effect passes, the
// motion-blur capture, the interface and the composite into the window, then the target pairs
// swap (frameParity). While a cutscene skip runs nothing is drawn and the window keeps its
// picture.
void drawFrame(const Engine& engine, const Drawing& out);

// Copies of the scene over the game area into the current target: the previous frame's
// (copyrender), this frame's (copyrender2), and the latest composed one over black
// (copyrenderblack, used outside the frame to freeze the picture before a screen change).
void copyrender(const Engine& engine, const Drawing& out);
void copyrender2(const Engine& engine, const Drawing& out);
void copyrenderblack(const Engine& engine, const Drawing& out);

}  // namespace qm
