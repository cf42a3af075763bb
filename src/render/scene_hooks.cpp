#include "render/scene_hooks.h"

namespace qm {

void drawSceneParticles(const Engine&, const Drawing&, ParticleLayer) {}

void drawLightningBolts(const Engine&, const Drawing&) {}

void DrawScreenOverlays(const Engine&, const Drawing&) {}

}  // namespace qm
