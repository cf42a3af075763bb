#pragma once

namespace qm {

struct Engine;

// Per-tick screen effects, particles, lightning and light fades.
// Each fills in with the subsystem that owns it; until then it does nothing.
void ParticleStep(Engine& engine);
void ScreenEffectsStep(Engine& engine);
void LightningStep(Engine& engine);
void LightFadesStep(Engine& engine);
void ParticleFramesStep(Engine& engine);

}  // namespace qm
