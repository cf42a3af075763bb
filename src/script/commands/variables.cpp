#include "script/commands/variables.h"

#include "game/engine.h"

namespace qm::commands {

void setstring(Engine&, const Command&) {}
void randomnum(Engine&, const Command&) {}
void sqrt(Engine&, const Command&) {}
void setnum(Engine&, const Command&) {}
void setbool(Engine&, const Command&) {}

}  // namespace qm::commands
