#include "script/commands/light.h"

#include "game/engine.h"

namespace qm::commands {

// Filled in with the subsystem that owns these commands; until then they do nothing.

void settransparency(Engine&, const Command&) {}
void setlight(Engine&, const Command&) {}
void setobjalpha(Engine&, const Command&) {}
void setobjlight(Engine&, const Command&) {}
void setcharalpha(Engine&, const Command&) {}
void setcharlight(Engine&, const Command&) {}
void setscreenchange(Engine&, const Command&) {}

}  // namespace qm::commands
