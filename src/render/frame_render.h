#pragma once

namespace qm {

struct Engine;

// The drawing part of one frame: FX shape reflections, the scene, the effect passes, the
// motion-blur capture, the interface and the composite into the window, then the target pairs
// swap (FrameParity). While a cutscene skip runs nothing is drawn and the window keeps its
// picture.
void RenderFrame(Engine& engine);

// Copies of the scene over the game area into the current target: the previous frame's
// (copyrender), this frame's (copyrender2), and the latest composed one over black
// (copyrenderblack, used outside the frame to freeze the picture before a screen change).
void copyrender(Engine& engine);
void copyrender2(Engine& engine);
void copyrenderblack(Engine& engine);

}  // namespace qm
