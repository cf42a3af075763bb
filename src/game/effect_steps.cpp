#include "game/effect_steps.h"

#include "game/engine.h"

namespace qm {

void particleStep(Engine&) {}
void screenEffectsStep(Engine&) {}
void lightningStep(Engine&) {}
void particleFramesStep(Engine&) {}

}  // namespace qm
