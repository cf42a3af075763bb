#pragma once

namespace qm {

struct Drawing;
struct Engine;

// The places in the scene where other drawing joins in. Each is empty until its subsystem
// draws there.

// Lightning bolts of the screen effects.
void drawLightningBolts(const Engine& engine, const Drawing& out);

// The screen overlays, in order: fog tint, noise, colour noise, scanlines, monitor, super8,
// white flash.
void DrawScreenOverlays(const Engine& engine, const Drawing& out);

}  // namespace qm
