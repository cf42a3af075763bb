/*
 * Moves a ring of picture particles across the screen. In particleStep, emit counts ticks and has
 * bear fill the next ring slot; then the emitter's velocity glides, fly moves the active
 * particles, and two passes switch off those far outside the screen or on the barrier. The
 * particles share the emitter's velocity, so a change of it also bends the flight of those already
 * in the air. The barrier is in room pixels and the particles are in screen pixels; it has to be
 * rebuilt whenever the current room changes.
 */
#include "game/particle_steps.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "game/engine.h"
#include "util/numbers.h"

namespace qm {

namespace {

constexpr double kGlideStep = 0.2;
constexpr int kBarrierStyle = 2;
// Distances beyond the screen at which a particle is gone.
constexpr int kFarRight = 255;  // beyond the right and the bottom edge
constexpr int kFarLeft = 200;   // beyond the left and the top edge
// A room larger than this many pixels gets no barrier picture.
constexpr int64_t kMaxBarrierPixels = int64_t{1} << 28;

// A whole number 0..k - 1; 0 when k is 0 or below.
int64_t randomBelow(Engine& engine, int64_t k) {
    if (k <= 1) return 0;
    return std::uniform_int_distribution<int64_t>(0, k - 1)(engine.random);
}

enum class Edge { Right, Left, Bottom, Top };

// The edge a particle enters by: drawn with weights 3 right, 3 left, 5 bottom, 5 top among the
// edges the velocity comes from. False when it comes from none (the velocity is (0, 0)), rather
// than drawing for ever.
bool drawEdge(Engine& engine, double vx, double vy, Edge& edge) {
    const bool right = vx < 0;
    const bool left = vx > 0;
    const bool bottom = vy < 0;
    const bool top = vy > 0;
    if (!right && !left && !bottom && !top) return false;
    // Draws again until the edge is one the velocity allows; the test above ensures there is one,
    // so the loop can end. Flying left and down, only 0..2 (right) and 11..15 (top) count, giving
    // odds of 3 to 5.
    for (;;) {
        const int r = randomBelow(engine, 16);
        if (r <= 2) {
            if (right) return edge = Edge::Right, true;
        } else if (r <= 5) {
            if (left) return edge = Edge::Left, true;
        } else if (r <= 10) {
            if (bottom) return edge = Edge::Bottom, true;
        } else if (top) {
            return edge = Edge::Top, true;
        }
    }
}

// Fills the slot at ringPointer even if its particle still flies, so the oldest slot gives way
// once the ring has gone round. Every field is set anew, since a slot keeps the values of its last
// particle. With no velocity nothing is born and the pointer stays.
void bear(Engine& engine) {
    ParticleState& ps = engine.particles;
    const ParticleEmitter& e = ps.emitter;
    Edge edge{};
    if (!drawEdge(engine, e.vx, e.vy, edge)) return;
    Particle& p = ps.ring[ps.ringPointer];
    p.wait.fill(1);
    p.frame.fill(1);
    p.object = e.source;
    p.state = static_cast<int32_t>(randomBelow(engine, e.stateCount)) + 1;
    const int64_t v = e.variation;
    // With variation 20 this draws 0..40, less 20, over 100: a factor of -0.2 to 0.2.
    p.speedFactor = static_cast<double>(randomBelow(engine, 2 * v + 1) - v) / 100.0;
    p.rotation = (360 - e.angle) * std::numbers::pi / 180.0;
    // An object wider than 255 pixels enters on the right beyond the removal limit; the grace
    // gives it time to come nearer.
    p.grace = kParticleGraceTicks;
    p.active = true;

    const Robj& def = engine.world.objs.get(e.source);
    const int64_t w = def.width;
    const int64_t h = def.height;
    const int64_t screenW = engine.world.globals.GameWidth;
    const int64_t screenH = engine.world.globals.GameHeight;
    int64_t x = 0, y = 0;
    switch (edge) {
        case Edge::Right:
            x = screenW + w;
            // Half the object may hang over either end: with h 40 and a screen 600 high, y is
            // -20..619.
            y = randomBelow(engine, h + screenH) - h / 2;
            break;
        case Edge::Left:
            x = -w;
            y = randomBelow(engine, h + screenH) - h / 2;
            break;
        case Edge::Bottom:
            x = randomBelow(engine, w + screenW) - w / 2;
            y = screenH + h;
            break;
        case Edge::Top:
            x = randomBelow(engine, w + screenW) - w / 2;
            y = -h;
            break;
    }
    p.x = static_cast<double>(x);
    p.y = static_cast<double>(y);
    if (++ps.ringPointer > kMaxParticles) ps.ringPointer = 1;
}

void emit(Engine& engine) {
    ParticleEmitter& e = engine.particles.emitter;
    if (!e.running) return;
    // An interval of 3 gives a birth on each third tick; 1 and 0 both pass on each tick, and 0
    // adds a second birth.
    if (++e.spawnCounter < e.spawnInterval) return;
    e.spawnCounter = 0;
    bear(engine);
    if (e.spawnInterval == 0) bear(engine);
}

void glide(double& value, double target) {
    if (value == target) return;
    // Lands exactly on the target instead of swinging around it: 0 to 0.5 goes 0.2, 0.4, 0.5.
    // drawEdge compares with 0, so a leftover would open an edge that is not meant.
    if (std::abs(target - value) <= kGlideStep) {
        value = target;
    } else {
        value += value < target ? kGlideStep : -kGlideStep;
    }
}

// The view position the scroll step starts from: a view not placed yet (x below 0) is put on
// its target at once.
TPoint effectiveView(const Rroom& room) {
    return room.position.x < 0 ? room.sollpos : room.position;
}

struct Shift {
    double x = 0;
    double y = 0;
};

// How far the view moves this tick, taken the other way: particles stay put against the room.
Shift scrollCompensation(const Engine& engine) {
    const Rroom* room = engine.world.rooms.stored(engine.world.globals.currentRoom);
    if (!room) return {};
    const TPoint view = effectiveView(*room);
    const int64_t s = engine.room.scrollSpeed;
    // With the view at 100, its target at 130 and a scrollSpeed of 8, the shift is -8. std::clamp
    // needs s to be 0 or more.
    const auto step = [s](int64_t from, int64_t to) {
        return -static_cast<double>(std::clamp(to - from, -s, s));
    };
    return {step(view.x, room->sollpos.x), step(view.y, room->sollpos.y)};
}

void fly(Engine& engine) {
    const ParticleEmitter& e = engine.particles.emitter;
    const Shift d = scrollCompensation(engine);
    constexpr double kFullTurn = 2.0 * std::numbers::pi;
    for (Particle& p : engine.particles.ring) {
        if (!p.active) continue;
        const double factor = 1.0 + p.speedFactor;
        p.x += e.vx * factor + d.x;
        p.y += e.vy * factor + d.y;
        // Rounded to whole degrees per tick: spin 10 at a factor of 1.12 turns by 11.
        p.rotation +=
            static_cast<double>(roundHalfEven(e.spin * factor)) * std::numbers::pi / 180.0;
        if (p.rotation < 0) p.rotation += kFullTurn;
        if (p.rotation > kFullTurn) p.rotation -= kFullTurn;
    }
}

void removeOffScreen(Engine& engine) {
    const int screenW = engine.world.globals.GameWidth;
    const int screenH = engine.world.globals.GameHeight;
    for (Particle& p : engine.particles.ring) {
        if (!p.active) continue;
        // Grace suspends this test only; removeOnBarrier can still take a newborn particle.
        if (p.grace > 0) {
            --p.grace;
            continue;
        }
        const Robj& def = engine.world.objs.get(p.object);
        if (p.x > screenW + kFarRight || p.y > screenH + kFarRight || p.x + def.width < -kFarLeft ||
            p.y + def.height < -kFarLeft)
            p.active = false;
    }
}

void removeOnBarrier(Engine& engine) {
    const BitMask& barrier = engine.particles.barrier;
    if (barrier.empty()) return;
    const Rroom* room = engine.world.rooms.stored(engine.world.globals.currentRoom);
    if (!room) return;
    const TPoint view = effectiveView(*room);
    for (Particle& p : engine.particles.ring) {
        if (!p.active) continue;
        const Robj& def = engine.world.objs.get(p.object);
        // Tests the particle's centre alone, moved from screen to room pixels: x 100, width 20 and
        // a view at 50 give 160. A point outside the picture hits nothing.
        const int64_t x = roundHalfEven(p.x + def.width / 2.0) + view.x;
        const int64_t y = roundHalfEven(p.y + def.height / 2.0) + view.y;
        if (x >= 0 && y >= 0 && x < barrier.width() && y < barrier.height() &&
            barrier.at(static_cast<int>(x), static_cast<int>(y)))
            p.active = false;
    }
}

}  // namespace

// The body runs at least once, so a preRun of 0 gives one tick and 500 gives 500, not 501. Births
// come before the flight, so a particle already moves in its birth tick.
void particleStep(Engine& engine) {
    ParticleEmitter& e = engine.particles.emitter;
    do {
        emit(engine);
        glide(e.vx, e.targetVx);
        glide(e.vy, e.targetVy);
        fly(engine);
        removeOffScreen(engine);
        removeOnBarrier(engine);
        if (e.preRun > 0) --e.preRun;
    } while (e.preRun > 0);
}

// The wait counts from 1: with animspeed 3 and ani_count 2, each frame lasts 3 ticks, and after
// frame 2 the cycle returns to frame 1. A particle whose state lies outside the arrays is left
// alone.
void particleFramesStep(Engine& engine) {
    for (Particle& p : engine.particles.ring) {
        if (!p.active) continue;
        const Robj& def = engine.world.objs.get(p.object);
        const int s = p.state;
        if (!p.wait.valid(s)) continue;
        if (def.animspeed[s] > p.wait[s]) {
            ++p.wait[s];
        } else if (def.ani_count[s] > p.frame[s]) {
            ++p.frame[s];
            p.wait[s] = 1;
        } else {
            p.wait[s] = 1;
            p.frame[s] = 1;
        }
    }
}

void rebuildParticleBarrier(Engine& engine) {
    BitMask& barrier = engine.particles.barrier;
    // Emptied first, so that each early return leaves no barrier behind from the room before.
    barrier = BitMask{};
    const Rroom* room = engine.world.rooms.stored(engine.world.globals.currentRoom);
    if (!room) return;
    bool any = false;
    for (const Rfxshape& shape : room->fxshape)
        any = any || (shape.active && shape.style == kBarrierStyle);
    if (!any || int64_t{room->width} * room->height > kMaxBarrierPixels) return;
    barrier = BitMask(room->width, room->height);
    for (const Rfxshape& shape : room->fxshape) {
        if (!shape.active || shape.style != kBarrierStyle) continue;
        std::vector<BitMask::Point> corners;
        for (const TPoint& c : shape.ecken)
            corners.push_back({static_cast<double>(c.x), static_cast<double>(c.y)});
        barrier.fillPolygon(corners);
    }
}

}  // namespace qm
