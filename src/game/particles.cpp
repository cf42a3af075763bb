#include "game/particles.h"

namespace qm {

// The engine does not simulate particles yet: setting them changes nothing.
void setParticles(Engine&, const ParticleSettings&) {}

}  // namespace qm
