/*
 * Gives both per-tick steps empty bodies that leave the engine unchanged.
 */
#include "game/effect_steps.h"

#include "game/engine.h"

namespace qm {

void screenEffectsStep(Engine&) {}
void lightningStep(Engine&) {}

}  // namespace qm
