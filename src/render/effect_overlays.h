#pragma once

namespace qm {

struct Drawing;
struct Engine;

// The screen effects' drawing inside the scene pass.

// Lightning bolts of the screen effects.
void drawLightningBolts(const Engine& engine, const Drawing& out);

// The screen overlays, in order: fog tint, noise, colour noise, scanlines, monitor, super8,
// white flash.
void DrawScreenOverlays(const Engine& engine, const Drawing& out);

}  // namespace qm
