#include "script/commands/characters.h"

#include "game/engine.h"

namespace qm::commands {

// Filled in with the subsystem that owns these commands; until then they do nothing.

void linkchar(Engine&, const Command&) {}
void unlinkchar(Engine&, const Command&) {}
void jiggle(Engine&, const Command&) {}
void switchchar(Engine&, const Command&) {}
void stopzooming(Engine&, const Command&) {}
void charzoom(Engine&, const Command&) {}
void runspeed(Engine&, const Command&) {}
void setchar(Engine&, const Command&) {}
void turnitoff(Engine&, const Command&) {}
void walkto(Engine&, const Command&) {}
void runto(Engine&, const Command&) {}
void stepto(Engine&, const Command&) {}
void follow(Engine&, const Command&) {}
void lookto(Engine&, const Command&) {}
void beamto(Engine&, const Command&) {}
void loadchar(Engine&, const Command&) {}

}  // namespace qm::commands
