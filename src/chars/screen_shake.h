#pragma once

#include <cstdint>

namespace qm {

struct Engine;

// Starts a shake of `ticks` ticks with an amplitude of `strength` pixels (1..50).
void startScreenShake(Engine& engine, int32_t ticks, int32_t strength);

// Each tick: the offset flips its sign on x, y or both at random; over the last `strength`
// ticks its size shrinks to the ticks left, ending at (0, 0).
void screenShakeStep(Engine& engine);

}  // namespace qm
