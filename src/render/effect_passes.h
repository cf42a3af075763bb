#pragma once

namespace qm {

struct Drawing;
struct Engine;

// The frame passes of the screen effects that rework this frame's scene: warpspeed, heat and
// underwater. Each runs only while its effect is active.
void warpspeedPass(const Engine& engine, const Drawing& out);
void heatPass(const Engine& engine, const Drawing& out);
void underwaterPass(const Engine& engine, const Drawing& out);

}  // namespace qm
