#include "game/effect_steps.h"

#include "game/engine.h"

namespace qm {

void ParticleStep(Engine&) {}
void ScreenEffectsStep(Engine&) {}
void LightningStep(Engine&) {}
void LightFadesStep(Engine&) {}
void ParticleFramesStep(Engine&) {}

}  // namespace qm
