#pragma once

namespace qm {

struct Engine;

// The running full-screen animation of `playanimation`: its current frame stretched over its
// display rectangle, opaque.
void DrawRunningAnimation(Engine& engine);

}  // namespace qm
