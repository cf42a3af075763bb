#pragma once

#include <ostream>

namespace qm {

struct Engine;

// Opens the sound card of the player's settings (the default one when that fails) and lets it
// pull from the engine's mixer. Without any, the game runs silent: one console line and one
// line on `err` say why.
void startAudioOutput(Engine& engine, std::ostream& err);

}  // namespace qm
