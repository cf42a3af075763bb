#pragma once

namespace qm {

struct Engine;

// The frame passes of the screen effects that rework this frame's scene: warpspeed, heat and
// underwater. Each runs only while its effect is active.
void WarpspeedPass(Engine& engine);
void HeatPass(Engine& engine);
void UnderwaterPass(Engine& engine);

}  // namespace qm
