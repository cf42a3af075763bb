#include "script/commands/rooms.h"

#include "game/engine.h"

namespace qm::commands {

// Filled in with the subsystem that owns these commands; until then they do nothing.

void setpos(Engine&, const Command&) {}
void scrollspeed(Engine&, const Command&) {}
void return_(Engine&, const Command&) {}
void coinreturn(Engine&, const Command&) {}
void subroom(Engine&, const Command&) {}
void unloadsub(Engine&, const Command&) {}
void realcoinreturn(Engine&, const Command&) {}
void realreturn(Engine&, const Command&) {}
void unloadroom(Engine&, const Command&) {}
void loadroom(Engine&, const Command&) {}

}  // namespace qm::commands
