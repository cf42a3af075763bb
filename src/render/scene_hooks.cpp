#include "render/scene_hooks.h"

namespace qm {

void DrawSceneParticles(const Engine&, const Drawing&, ParticleLayer) {}

void DrawLightningBolts(const Engine&, const Drawing&) {}

void DrawScreenOverlays(const Engine&, const Drawing&) {}

void DrawScreenChangeOverlay(const Engine&, const Drawing&) {}

}  // namespace qm
