#pragma once

#include "world/types.h"

namespace qm {

struct Engine;

// The step of character `slot` standing exactly in `cell` toward `destination`: dx and dy each
// in -2..2, (0, 0) for no step this tick. Plans the route again when it is missing, used up,
// outdated or blocked.
TPoint stepDecision(Engine& engine, int slot, TPoint cell, TPoint destination);

}  // namespace qm
