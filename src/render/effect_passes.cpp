#include "render/effect_passes.h"

#include "game/engine.h"

namespace qm {

// Filled in with the screen effects; until then they draw nothing.
void WarpspeedPass(Engine&) {}
void HeatPass(Engine&) {}
void UnderwaterPass(Engine&) {}

}  // namespace qm
