#pragma once

namespace qm {

struct Engine;

// Per-tick screen effects and lightning.
// Each fills in with the subsystem that owns it; until then it does nothing.
void screenEffectsStep(Engine& engine);
void lightningStep(Engine& engine);

}  // namespace qm
