#pragma once

namespace qm {

struct Drawing;
struct Engine;

// The offered rows of a running text scene, as texts or item pictures, with their backgrounds,
// frames and the highlighted row under the mouse.
void drawTextSceneChoices(const Engine& engine, const Drawing& out);

}  // namespace qm
