#include "render/scene_hooks.h"

namespace qm {

void DrawSceneParticles(Engine&, ParticleLayer) {}

void DrawLightningBolts(Engine&) {}

void DrawScreenOverlays(Engine&) {}

void DrawScreenChangeOverlay(Engine&) {}

}  // namespace qm
