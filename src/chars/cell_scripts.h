#pragma once

#include "world/types.h"

namespace qm {

struct Engine;

// Character `slot` is found in `cell` (from its drawn position): when that differs from its
// lastpos, lastpos follows and the current room's cell script, if any, is queued with the
// character as "self".
void cellScriptTrigger(Engine& engine, int slot, TPoint cell);

}  // namespace qm
