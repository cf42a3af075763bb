#pragma once

#include <cstdint>

#include "util/bit_mask.h"
#include "world/array1.h"
#include "world/limits.h"

namespace qm {

inline constexpr int kMaxParticles = 500;
// Ticks after its birth in which a particle is not removed at the screen's edges.
inline constexpr int kParticleGraceTicks = 6;
// Ticks a fast start simulates at once.
inline constexpr int kParticlePreRunTicks = 500;

// The one particle emitter of the game. The values here are those of the reset at game start.
struct ParticleEmitter {
    bool running = false;
    int32_t spawnInterval = 0;  // ticks between two births, 0..150 (0: two per tick)
    int32_t speed = -1;         // pixels per tick; -1: no emitter set up
    double targetVx = 0.0;      // the velocity the current one glides to
    double targetVy = 0.0;
    double vx = 0.0;  // the current velocity
    double vy = 0.0;
    int32_t angle = 0;       // degrees: 0 down, 90 right, 180 up, 270 left
    int32_t variation = 0;   // percent of speed and spin each particle differs by, at most
    int32_t source = -1;     // object definition whose frames fly; -1 none
    int32_t stateCount = 0;  // states of the source whose first frame shows a picture
    int32_t spin = 0;        // degrees per tick
    int32_t spawnCounter = 0;
    int32_t view = 1;    // 1 front, 2 behind the front layer, 3 behind the middle, 4 back
    int32_t preRun = 0;  // ticks still to simulate at once
};

// One slot of the particle ring. Per-state arrays are indexed by the state 1..10.
struct Particle {
    double x = 0.0;  // screen pixels
    double y = 0.0;
    double rotation = 0.0;  // radians, 0..2 pi
    int32_t object = -1;    // object definition, copied from the emitter at birth
    int32_t state = 1;
    bool active = false;
    Array1<int32_t, kObjectStates> wait = Array1<int32_t, kObjectStates>::filled(1);
    Array1<int32_t, kObjectStates> frame = Array1<int32_t, kObjectStates>::filled(1);
    double speedFactor = 0.0;  // -variation/100 .. +variation/100
    int32_t grace = 0;         // ticks left without the edge test
};

// The emitter, its ring of particles and the barrier picture of the current room.
struct ParticleState {
    ParticleEmitter emitter;
    Array1<Particle, kMaxParticles> ring;
    int32_t ringPointer = 1;  // the slot the next particle takes, free or not
    // The current room's style-2 FX shapes as set pixels; empty when it has none.
    BitMask barrier;
};

}  // namespace qm
