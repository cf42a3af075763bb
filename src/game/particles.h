#pragma once

#include <string>

namespace qm {

struct Engine;

// What setparticles asks for: the object definition whose pictures fly (lower case; a name of
// no definition unsets the emitter), the speed, the density, the angle, the spin and the
// variation, as numbers already.
struct ParticleSettings {
    std::string object;
    int speed = 0;
    int density = 0;
    int angle = 0;
    int spin = 0;
    int variation = 0;
};

// setparticles: sets the emitter up and preloads the pictures of its object under "par". A
// running emitter glides to its new velocity; a first set-up takes it at once. An object that is
// not there unsets and stops the emitter.
void setParticles(Engine& engine, const ParticleSettings& settings);

// particleview: 1 front, 2 behind the front layer, 3 behind the middle, 4 back; any other view
// hides the particles.
void setParticleView(Engine& engine, int view);

// startparticles: starts a set-up emitter; `fast` simulates 500 ticks in the next particle tick,
// so that the screen starts full.
void startParticles(Engine& engine, bool fast);

// stopparticles: no more births; the living particles fly out, or with `fast` are gone at once.
void stopParticles(Engine& engine, bool fast);

// Every particle inactive; the emitter is kept.
void clearParticles(Engine& engine);

// The emitter unset and every particle inactive, as at game start (the view is front again).
void resetParticles(Engine& engine);

}  // namespace qm
