#include "render/effect_passes.h"

#include "game/engine.h"
#include "render/render_state.h"

namespace qm {

// Filled in with the screen effects; until then they draw nothing.
void WarpspeedPass(const Engine&, const Drawing&) {}
void HeatPass(const Engine&, const Drawing&) {}
void UnderwaterPass(const Engine&, const Drawing&) {}

}  // namespace qm
