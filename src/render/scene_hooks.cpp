/*
 * Gives the scene's two drawing hooks empty bodies, so calling them draws nothing.
 */
#include "render/scene_hooks.h"

namespace qm {

void drawLightningBolts(const Engine&, const Drawing&) {}

void DrawScreenOverlays(const Engine&, const Drawing&) {}

}  // namespace qm
