#include "render/scene_hooks.h"

namespace qm {

void drawSceneParticles(const Engine&, const Drawing&, ParticleLayer) {}

void drawScreenChangeOverlay(const Engine&, const Drawing&) {}

}  // namespace qm
