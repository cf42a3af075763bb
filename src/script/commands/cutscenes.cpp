#include "script/commands/cutscenes.h"

#include "game/engine.h"

namespace qm::commands {

void stopskip(Engine&, const Command&) {}
void minicut(Engine&, const Command&) {}
void cutscene(Engine&, const Command&) {}

}  // namespace qm::commands
