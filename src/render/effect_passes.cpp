#include "render/effect_passes.h"

#include "game/engine.h"
#include "render/render_state.h"

namespace qm {

// Filled in with the screen effects; until then they draw nothing.
void warpspeedPass(const Engine&, const Drawing&) {}
void heatPass(const Engine&, const Drawing&) {}
void underwaterPass(const Engine&, const Drawing&) {}

}  // namespace qm
