#pragma once

namespace qm {

struct Engine;

// The per-tick steps of the screen effects and of the lightning bolts.
void screenEffectsStep(Engine& engine);
void lightningStep(Engine& engine);

}  // namespace qm
