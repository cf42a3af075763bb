#include "script/commands/effects.h"

#include "game/engine.h"

namespace qm::commands {

// Filled in with the subsystem that owns these commands; until then they do nothing.

void starteffect(Engine&, const Command&) {}
void stopeffect(Engine&, const Command&) {}
void enablefxshape(Engine&, const Command&) {}

}  // namespace qm::commands
