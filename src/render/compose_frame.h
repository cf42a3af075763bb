#pragma once

namespace qm {

struct Engine;

// The final composite into the window (window pixels): the previous frame's scene, or its
// pixelated copy, on the output rectangle with zoom, wobble, flip and mirror; the negative,
// glow and motion-blur copies; the interface layer; the letterbox bars. Outside the game only
// the scene is drawn, and nothing at all while flipped or mirrored.
void ComposeFrame(Engine& engine);

}  // namespace qm
