#include "script/commands/objects.h"

#include "game/engine.h"

namespace qm::commands {

// Filled in with the subsystem that owns these commands; until then they do nothing.

void group(Engine&, const Command&) {}
void moveobj(Engine&, const Command&) {}
void exchange(Engine&, const Command&) {}
void givelink(Engine&, const Command&) {}
void link(Engine&, const Command&) {}
void popupcoin(Engine&, const Command&) {}
void coinsub(Engine&, const Command&) {}
void showinv(Engine&, const Command&) {}
void setitem(Engine&, const Command&) {}
void pickup(Engine&, const Command&) {}
void instobj(Engine&, const Command&) {}
void setobj(Engine&, const Command&) {}
void command(Engine&, const Command&) {}
void simclick(Engine&, const Command&) {}
void charsimclick(Engine&, const Command&) {}
void itemsimclick(Engine&, const Command&) {}
void inv_up(Engine&, const Command&) {}
void inv_down(Engine&, const Command&) {}
void additem(Engine&, const Command&) {}
void delitem(Engine&, const Command&) {}

}  // namespace qm::commands
