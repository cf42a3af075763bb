#include "script/commands/video.h"

#include "game/engine.h"

namespace qm::commands {

// Filled in with the subsystem that owns these commands; until then they do nothing.

void moviewait(Engine&, const Command&) {}
void playavi(Engine&, const Command&) {}
void playvideo(Engine&, const Command&) {}
void stopavi(Engine&, const Command&) {}
void stopvideo(Engine&, const Command&) {}

}  // namespace qm::commands
