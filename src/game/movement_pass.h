#pragma once

namespace qm {

struct Engine;

// Each tick, characters 1..127 in use, in every room: following a linked object, the size
// fade, the smooth travel of the display offset, facing and turning, the cell-script trigger,
// the next step, the standing, walking and talking animations, the walk sound, the idle
// countdown, the deferred command, the pending facing and the release of waits held by a
// character that stands.
void characterMovement(Engine& engine);

}  // namespace qm
