/*
 * Carries out the commands for the particle emitter by writing its fields; births and flight
 * happen later, in the particle tick. A speed of -1 marks an emitter not set up: startParticles
 * does nothing then, so setParticles must come first. Stopping or unsetting the emitter lets
 * active particles fly on unless they are cleared too.
 */
#include "game/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/engine.h"
#include "game/loading/asset_extraction.h"
#include "world/lookups.h"

namespace qm {

namespace {

constexpr int kMaxDensity = 151;

int statesWithPictures(const Robj& def) {
    int count = 0;
    for (int s = 1; s <= kObjectStates; ++s) {
        const Rframe& first = def.frame.get(s, 1);
        if (!first.image1.empty() || !first.image2.empty()) ++count;
    }
    return count;
}

}  // namespace

void setParticles(Engine& engine, const ParticleSettings& settings) {
    ParticleEmitter& e = engine.particles.emitter;
    const int source = findObjectDef(engine.world, settings.object);
    e.source = source;
    // Read before speed is overwritten, because -1 is what tells a first set-up, or one after an
    // unset, from a change.
    const bool firstSetUp = e.speed == -1;
    e.speed = std::max(settings.speed, 1);
    // Turns density into a delay: 151 gives 0, 150 gives 1 and 1 gives 150 ticks.
    e.spawnInterval = kMaxDensity - std::clamp(settings.density, 1, kMaxDensity);
    e.angle = settings.angle < 0 ? 1 : settings.angle;
    e.spin = settings.spin;
    e.variation = settings.variation;
    e.spawnCounter = 0;
    e.stateCount = 0;
    if (source >= 1) {
        const Robj& def = engine.world.objs.get(source);
        std::vector<std::string> names;
        addFrameImageNames(names, def);
        preloadImages(engine, "par", names);
        e.stateCount = statesWithPictures(def);
    }
    const double a = e.angle * std::numbers::pi / 180.0;
    e.targetVx = std::sin(a) * e.speed;
    // In floating point the cosine of 90 or 270 degrees is not quite 0, and drawEdge would take
    // the rest for vertical movement.
    e.targetVy = e.angle == 90 || e.angle == 270 ? 0.0 : std::cos(a) * e.speed;
    if (firstSetUp) {
        e.vx = e.targetVx;
        e.vy = e.targetVy;
    }
    if (source < 1) {
        e.speed = -1;
        e.running = false;
    }
}

void setParticleView(Engine& engine, int view) {
    engine.particles.emitter.view = view;
}

void startParticles(Engine& engine, bool fast) {
    ParticleEmitter& e = engine.particles.emitter;
    if (e.speed == -1) return;
    e.running = true;
    if (fast) e.preRun = kParticlePreRunTicks;
}

void stopParticles(Engine& engine, bool fast) {
    engine.particles.emitter.running = false;
    if (fast) clearParticles(engine);
}

void clearParticles(Engine& engine) {
    for (Particle& p : engine.particles.ring)
        p.active = false;
}

void resetParticles(Engine& engine) {
    ParticleState& p = engine.particles;
    p.emitter = ParticleEmitter{};
    clearParticles(engine);
    p.ringPointer = 1;
    p.barrier = BitMask{};
}

}  // namespace qm
