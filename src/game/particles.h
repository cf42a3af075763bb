#pragma once

#include <string>

namespace qm {

struct Engine;

// What setparticles asks for: the object definition whose pictures fly ("nix" for none), the
// speed, the density, the angle, the spin and the variation, as a script gives them.
struct ParticleSettings {
    std::string object;
    int speed = 0;
    int density = 0;
    int angle = 0;
    int spin = 0;
    int variation = 0;
};

// setparticles: sets up the particle emitter.
void setParticles(Engine& engine, const ParticleSettings& settings);

}  // namespace qm
