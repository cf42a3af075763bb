#pragma once

#include <cstdint>

namespace qm {

struct Engine;

// One tick of the light and transparency fades: every current value moves 7 towards its target.
// Character lights, the current room's light (not while the screen is empty), object lights and
// transparency in every room, then character transparency.
void lightFadesStep(Engine& engine);

// `current` moved 7 towards `target`, landing on it when closer.
int32_t fadeToward(int32_t current, int32_t target);

}  // namespace qm
