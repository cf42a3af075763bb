#include "script/commands/text_scenes.h"

#include "game/engine.h"

namespace qm::commands {

// Filled in with the subsystem that owns these commands; until then they do nothing.

void textscene(Engine&, const Command&) {}
void textscenestyle(Engine&, const Command&) {}
void activate(Engine&, const Command&) {}
void deactivate(Engine&, const Command&) {}
void gotolevel(Engine&, const Command&) {}
void endscene(Engine&, const Command&) {}

}  // namespace qm::commands
