#include "script/commands/particles.h"

#include "game/engine.h"

namespace qm::commands {

// Filled in with the subsystem that owns these commands; until then they do nothing.

void setparticles(Engine&, const Command&) {}
void particleview(Engine&, const Command&) {}
void startparticles(Engine&, const Command&) {}
void stopparticles(Engine&, const Command&) {}

}  // namespace qm::commands
