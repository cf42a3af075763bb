#include "script/commands/game.h"

#include "game/engine.h"

namespace qm::commands {

void setlanguage(Engine&, const Command&) {}
void quit(Engine&, const Command&) {}
void loadgame(Engine&, const Command&) {}
void savegame(Engine&, const Command&) {}
void restart(Engine&, const Command&) {}

}  // namespace qm::commands
