#pragma once

namespace qm {

struct Drawing;
struct Engine;

// The running full-screen animation of `playanimation`: its current frame stretched over its
// display rectangle, opaque.
void drawRunningAnimation(const Engine& engine, const Drawing& out);

}  // namespace qm
