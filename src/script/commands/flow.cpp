#include "script/commands/flow.h"

#include "game/engine.h"

namespace qm::commands {

void wait(Engine&, const Command&) {}
void timer(Engine&, const Command&) {}
void function(Engine&, const Command&) {}
void stopfunction(Engine&, const Command&) {}
void break_(Engine&, const Command&) {}

}  // namespace qm::commands
