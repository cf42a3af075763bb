#pragma once

namespace qm {

struct Engine;

// Per-tick screen effects, particles and lightning.
// Each fills in with the subsystem that owns it; until then it does nothing.
void particleStep(Engine& engine);
void screenEffectsStep(Engine& engine);
void lightningStep(Engine& engine);
void particleFramesStep(Engine& engine);

}  // namespace qm
