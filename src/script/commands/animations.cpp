#include "script/commands/animations.h"

#include "game/engine.h"

namespace qm::commands {

// Filled in with the subsystem that owns these commands; until then they do nothing.

void playanimation(Engine&, const Command&) {}
void stopanimation(Engine&, const Command&) {}

}  // namespace qm::commands
