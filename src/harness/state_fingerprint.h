#pragma once

#include <cstdint>

namespace qm {

struct Engine;

// A hash of what play changes: the engine and screen state, the room, the focus, the rooms'
// views and objects, the characters (room, position, speech, inventories), the items, the
// variables and booleans, and whether a cutscene or text scene runs (with its level and phase).
// Cheap enough for every tick; the mouse, the cursor and the clock texts are left out, so that
// only an effect of play changes it.
uint64_t stateFingerprint(const Engine& engine);

}  // namespace qm
