#pragma once

namespace qm {

struct Drawing;
struct Engine;

// The frame passes of the screen effects that lay copies of the scene over this frame's scene:
// warpspeed (of the previous frame's), heat and underwater (of this frame's, cut into rows).
// Each runs only while its effect is active; the copies are made even while no room shows.
void warpspeedPass(const Engine& engine, const Drawing& out);
void heatPass(const Engine& engine, const Drawing& out);
void underwaterPass(const Engine& engine, const Drawing& out);

}  // namespace qm
