#include "script/commands/walkmaps.h"

#include "game/engine.h"

namespace qm::commands {

// Filled in with the subsystem that owns these commands; until then they do nothing.

void setwalkmap(Engine&, const Command&) {}
void set_rect_walkmap(Engine&, const Command&) {}

}  // namespace qm::commands
