#include "script/commands/stored_values.h"

#include "game/engine.h"

namespace qm::commands {

void savestring(Engine&, const Command&) {}
void loadstring(Engine&, const Command&) {}
void savenum(Engine&, const Command&) {}
void loadnum(Engine&, const Command&) {}

}  // namespace qm::commands
