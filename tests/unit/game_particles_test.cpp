/*
 * Drives the particle emitter and its ring of particles with script commands and single ticks, and
 * checks births, flight, removal and animation. setparticles describes the emitter, startparticles
 * sets it going, and particleStep then creates, moves and removes particles, while
 * particleFramesStep advances their pictures separately. Births take the ring slots in turn, so
 * newborns are found through the ring pointer as it was before the tick. Several tests instead put
 * a particle straight into a slot with no emitter set up; it has no flight of its own then, and
 * the rule being tested acts alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game/engine.h"
#include "game/particle_steps.h"
#include "game/particles.h"
#include "game/room_change.h"
#include "script/execute.h"

namespace qm {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kDropSize = 20;

// A 640 x 480 game showing the room "hall" (room 1, 1000 x 480), with the object definition
// "drop" (20 x 20, one state of three frames shown two ticks each) for the particles. The
// random generator has a fixed seed.
class Particles : public testing::Test {
  protected:
    void SetUp() override {
        World& w = engine->world;
        w.globals.GameWidth = kWidth;
        w.globals.GameHeight = kHeight;
        Robj& drop = w.objs[1];
        drop.name = "drop";
        drop.width = kDropSize;
        drop.height = kDropSize;
        for (int f = 1; f <= 3; ++f)
            drop.frame.at(1, f)->image1 = "drop" + std::to_string(f);
        drop.ani_count[1] = 3;
        drop.animspeed[1] = 2;
        Rroom& hall = w.rooms[1];
        hall.name = "hall";
        hall.width = 1000;
        hall.height = kHeight;
        w.globals.currentRoom = 1;
        // The edge shares and the extremes of the variation depend on the random draws; a fixed
        // seed makes them the same in each run.
        engine->random.seed(7);
    }

    // The fields of setparticles are object, speed, density, angle in degrees, spin in degrees per
    // tick and variation in percent. Angle 0 flies down and 90 to the right.
    void run(std::string_view command) { ExecuteCommand(*engine, command); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            particleStep(*engine);
    }

    ParticleEmitter& emitter() { return engine->particles.emitter; }
    // Slots are numbered from 1 to kMaxParticles, and the ring pointer counts the same way.
    Particle& slot(int i) { return engine->particles.ring[i]; }
    int active() const {
        int n = 0;
        for (const Particle& p : engine->particles.ring)
            n += p.active;
        return n;
    }
    // An active drop at (x, y) that has left its grace ticks behind.
    Particle& place(int i, double x, double y) {
        // Wipes whatever the slot held, so one slot can serve case after case. The reference is
        // good until the engine is replaced.
        Particle& p = slot(i);
        p = Particle{};
        p.active = true;
        p.object = 1;
        p.x = x;
        p.y = y;
        return p;
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

// The interval is 151 less the density: 100 gives 51, so the first birth falls on tick 51. Living
// particles can stand for births here because at speed 1 a drop covers at most 150 pixels in these
// runs and none has left the screen.
TEST_F(Particles, DensityAndIntervalSetTheBirthRate) {
    struct Case {
        int density;
        int ticks;
        int born;
    } cases[] = {
        {151, 1, 2},                  // interval 0: two per tick
        {151, 10, 20}, {500, 3, 6},   // limited to 151
        {150, 10, 10},                // interval 1: one per tick
        {100, 50, 0},                 // interval 51
        {100, 51, 1},  {1, 149, 0},   // interval 150
        {1, 150, 1},   {-5, 150, 1},  // limited to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("density " + std::to_string(c.density) + ", " + std::to_string(c.ticks) +
                     " ticks");
        engine = std::make_unique<Engine>();
        SetUp();
        run("setparticles (drop; 1; " + std::to_string(c.density) + "; 0; 0; 0)");
        run("startparticles ()");
        ticks(c.ticks);
        EXPECT_EQ(active(), c.born);
    }
}

// Births over many ticks, counted by the edge each particle came in by.
TEST_F(Particles, ParticlesEnterByTheEdgesTheyFlyAwayFrom) {
    struct Case {
        int angle;
        std::map<std::string, double> share;  // of the births, by edge
    } cases[] = {
        {0, {{"top", 1.0}}},
        {90, {{"left", 1.0}}},
        {270, {{"right", 1.0}}},
        {45, {{"top", 5.0 / 8}, {"left", 3.0 / 8}}},
        // sin(180 degrees) is a tiny positive number: some come in from the left, as computed.
        {180, {{"bottom", 5.0 / 8}, {"left", 3.0 / 8}}},
        {225, {{"bottom", 5.0 / 8}, {"right", 3.0 / 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("angle " + std::to_string(c.angle));
        engine = std::make_unique<Engine>();
        SetUp();
        run("setparticles (drop; 1; 151; " + std::to_string(c.angle) + "; 0; 0)");
        run("startparticles ()");
        std::map<std::string, int> born;
        constexpr int kTicks = 1500;
        for (int t = 0; t < kTicks; ++t) {
            // Must be read before the tick, since the births move the pointer on. With 500 slots
            // and first at 500, k = 0 gives slot 500 and k = 1 wraps round to slot 1.
            const int first = engine->particles.ringPointer;
            ticks(1);
            for (int k = 0; k < 2; ++k) {
                // One tick of flight at speed 1 leaves them within a pixel of where they began.
                const Particle& p = slot((first - 1 + k) % kMaxParticles + 1);
                // Drops begin just outside the screen, at about -20 or 500 down and -20 or 660
                // across; the 2 pixels allow for the first tick of flight. Top and bottom are
                // asked first, so a drop in a corner counts for them.
                const char* edge = p.y < -kDropSize + 2            ? "top"
                                   : p.y > kHeight + kDropSize - 2 ? "bottom"
                                   : p.x < -kDropSize + 2          ? "left"
                                   : p.x > kWidth + kDropSize - 2  ? "right"
                                                                   : "inside";
                ++born[edge];
            }
        }
        std::map<std::string, double> share;
        for (const auto& [edge, n] : born)
            share[edge] = static_cast<double>(n) / (2 * kTicks);
        // Has to come before the loop, because share[edge] would add a missing edge with 0. An
        // unexpected edge such as "inside" makes the sizes differ and ends the test.
        ASSERT_EQ(share.size(), c.share.size());
        // With 3000 births a share near 5 / 8 has a standard deviation of about 0.009, so 0.03
        // leaves a little over three of them.
        for (const auto& [edge, expected] : c.share)
            EXPECT_NEAR(share[edge], expected, 0.03) << edge;
    }
}

TEST_F(Particles, AtRightAnglesThereIsNoDriftAcross) {
    run("setparticles (drop; 5; 151; 90; 0; 0)");
    run("startparticles ()");
    ticks(1);
    // Compared exactly: a plain cosine of 90 degrees in doubles is about 6e-17, and a velocity
    // made from it would not pass.
    EXPECT_EQ(emitter().vy, 0.0);
    const double y1 = slot(1).y, y2 = slot(2).y;
    const double x1 = slot(1).x;
    // 31 ticks make 62 births, far fewer than the ring holds, so slots 1 and 2 still contain the
    // first two drops.
    ticks(30);
    EXPECT_EQ(slot(1).y, y1);
    EXPECT_EQ(slot(2).y, y2);
    EXPECT_DOUBLE_EQ(slot(1).x, x1 + 30 * 5.0);
}

TEST_F(Particles, ANewDirectionIsTakenUpGradually) {
    run("setparticles (drop; 5; 1; 0; 0; 0)");
    run("startparticles ()");
    EXPECT_DOUBLE_EQ(emitter().vy, 5.0) << "the first set-up takes its velocity at once";
    run("setparticles (drop; 5; 1; 180; 0; 0)");
    EXPECT_DOUBLE_EQ(emitter().vy, 5.0);
    EXPECT_DOUBLE_EQ(emitter().targetVy, -5.0);
    ticks(24);
    // The velocity closes in on its target by 0.2 per tick: 5 - 24 x 0.2 = 0.2. Rounding errors
    // add up on the way, so values near zero are compared with a tolerance and the sign is checked
    // a tick later.
    EXPECT_NEAR(emitter().vy, 0.2, 1e-9);
    ticks(1);
    EXPECT_NEAR(emitter().vy, 0.0, 1e-9);
    ticks(1);
    EXPECT_LT(emitter().vy, 0.0) << "vy has changed its sign";
    // Across, the target is sin(180 degrees) x 5: reached in the first tick.
    EXPECT_EQ(emitter().vx, emitter().targetVx);
    EXPECT_GT(emitter().vx, 0.0);
    // These bring the total to 51 ticks, one more than the 50 steps of 0.2 from 5 to -5, so the
    // last one absorbs the rounding error and the target is met exactly.
    ticks(25);
    EXPECT_EQ(emitter().vy, -5.0) << "a step that would pass the target lands on it";
}

TEST_F(Particles, EachParticleDiffersByTheVariation) {
    run("setparticles (drop; 1; 151; 0; 10; 20)");
    run("startparticles ()");
    ticks(100);
    // Both start outside the possible range of -0.2 to 0.2, so the first active particle replaces
    // them.
    double low = 1, high = -1;
    for (const Particle& p : engine->particles.ring) {
        if (!p.active) continue;
        low = std::min(low, p.speedFactor);
        high = std::max(high, p.speedFactor);
    }
    EXPECT_DOUBLE_EQ(low, -0.2);
    EXPECT_DOUBLE_EQ(high, 0.2);
    // Speed and spin by the particle's own factor: 1 x 1.2 down, round(10 x 1.2) degrees.
    Particle& fast = place(1, 100, 100);
    fast.speedFactor = 0.2;
    fast.rotation = 0;
    // Without the fast flag this ends the births but keeps the emitter's velocity, so the drop
    // still flies and turns in the next tick.
    stopParticles(*engine, false);
    ticks(1);
    EXPECT_DOUBLE_EQ(fast.y, 101.2);
    EXPECT_DOUBLE_EQ(fast.rotation, 12 * std::numbers::pi / 180);
}

TEST_F(Particles, AFastStartFillsTheScreenAndTheStopsEmptyIt) {
    run("setparticles (drop; 3; 151; 0; 0; 0)");
    // The pre-run is worked off inside the first tick: preRun is back at 0 and the drops already
    // reach from the top edge to below the screen.
    run("startparticles (Fast)");
    ticks(1);
    EXPECT_EQ(emitter().preRun, 0);
    const int full = active();
    EXPECT_GT(full, 400);
    double top = kHeight, bottom = 0;
    for (const Particle& p : engine->particles.ring) {
        if (!p.active) continue;
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    EXPECT_LT(top, 20);
    EXPECT_GT(bottom, kHeight);

    run("stopparticles ()");
    EXPECT_FALSE(emitter().running);
    ticks(1);
    EXPECT_GT(active(), 0) << "the living particles fly on";
    EXPECT_LE(active(), full);
    // At 3 pixels per tick 300 ticks are 900 pixels, more than the 756 from the start at -20 to
    // 736, the first position removed at the bottom.
    ticks(300);
    EXPECT_EQ(active(), 0) << "and leave the screen";

    run("startparticles (fast)");
    ticks(1);
    EXPECT_GT(active(), 400);
    // The fast stop clears the ring by itself; no tick is needed before the count.
    run("stopparticles (fast)");
    EXPECT_EQ(active(), 0);
}

TEST_F(Particles, AnUnknownObjectUnsetsTheEmitter) {
    run("startparticles ()");
    EXPECT_FALSE(emitter().running) << "no emitter is set up at the start";
    run("setparticles (drop; 3; 151; 0; 0; 0)");
    run("startparticles ()");
    ASSERT_TRUE(emitter().running);
    // A name that is not found stops a running emitter and leaves -1 in speed and source, and the
    // next startparticles then has no effect.
    run("setparticles (nothing; 3; 151; 0; 0; 0)");
    EXPECT_FALSE(emitter().running);
    EXPECT_EQ(emitter().speed, -1);
    EXPECT_EQ(emitter().source, -1);
    run("startparticles ()");
    EXPECT_FALSE(emitter().running);
}

TEST_F(Particles, SetparticlesReadsItsNumbers) {
    run("setparticles (DROP; 0; 100; -30; 5; 10)");
    EXPECT_EQ(emitter().source, 1) << "names are lower-cased";
    EXPECT_EQ(emitter().speed, 1) << "at least 1";
    EXPECT_EQ(emitter().spawnInterval, 51);
    EXPECT_EQ(emitter().angle, 1) << "a negative angle becomes 1";
    // Relative numbers start from what the emitter holds; the density from the interval.
    run("setparticles (drop; +4; +10; +89; -5; +0)");
    EXPECT_EQ(emitter().speed, 5);
    // The relative density is added to the stored interval, 51 + 10 = 61, and the new interval
    // follows from that: 151 - 61 = 90.
    EXPECT_EQ(emitter().spawnInterval, 151 - 61);
    EXPECT_EQ(emitter().angle, 90);
    EXPECT_EQ(emitter().spin, 0);
    EXPECT_EQ(emitter().variation, 10);
    // A field that is no number changes nothing.
    run("setparticles (drop; 7; 1; 0; 0; lots)");
    // Still 5 and not 7: one unreadable field discards the whole command, the good fields before
    // it included.
    EXPECT_EQ(emitter().speed, 5);
}

TEST_F(Particles, ParticleViewByNameOrDigit) {
    struct Case {
        const char* text;
        int view;
    } cases[] = {
        {"back", 4},        {"BehindMiddle", 3},
        {"behindfront", 2}, {"front", 1},
        {"4", 4},           {"7", 7},  // drawn nowhere
        {"12", 7},                     // too long: ignored
        {"fog", 7},         {"", 7},
    };
    // The cases share one emitter and their order matters: the 7 set by digit is what the ignored
    // texts after it must leave in place.
    for (const Case& c : cases) {
        run(std::string("particleview (") + c.text + ")");
        EXPECT_EQ(emitter().view, c.view) << c.text;
    }
}

TEST_F(Particles, BirthsTakeTheRingSlotsInTurn) {
    run("setparticles (drop; 1; 151; 90; 0; 0)");
    run("startparticles ()");
    // Two births per tick fill the 500 slots in 250 ticks, which takes the pointer back to 1. At
    // speed 1 the oldest drop is then still on the screen, so none is missing.
    ticks(250);
    EXPECT_EQ(active(), kMaxParticles);
    EXPECT_EQ(engine->particles.ringPointer, 1);
    ticks(1);
    EXPECT_EQ(engine->particles.ringPointer, 3);
    // Slots 1 and 2 were taken again: newly born, their grace ticks run.
    EXPECT_EQ(slot(1).grace, kParticleGraceTicks - 1);
    EXPECT_EQ(slot(2).grace, kParticleGraceTicks - 1);
    EXPECT_EQ(slot(3).grace, 0);
    // Slot 3 was born on the second tick and has flown about 250 pixels, while slot 1 is back at
    // the left edge.
    EXPECT_LT(slot(1).x, slot(3).x);
}

TEST_F(Particles, ParticlesLeaveFarBeyondTheEdgesOnceTheirGraceIsOver) {
    struct Case {
        double x, y;
        bool stays;
    } cases[] = {
        {kWidth + 255, 100, true}, {kWidth + 256, 100, false}, {100, kHeight + 256, false},
        {-220, 100, true},         {-221, 100, false},         {100, -221, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        Particle& p = place(1, c.x, c.y);
        // The place helper leaves no grace, so it is set here. Two ticks use it up, and the third
        // is the first that looks at the limits: x 895 stays and 896 goes, -220 stays and -221
        // goes.
        p.grace = 2;
        ticks(2);
        EXPECT_TRUE(p.active) << "in its grace ticks";
        ticks(1);
        EXPECT_EQ(p.active, c.stays);
    }
}

// Shape 1 is a barrier over room pixels 300..400 x 100..200; shape 2, a mirror, over
// 500..600 x 100..200. The view stands at x 250.
TEST_F(Particles, TheBarrierOfTheRoomRemovesParticles) {
    Rroom& hall = engine->world.rooms[1];
    hall.fxshape[1].active = true;
    hall.fxshape[1].style = 2;
    hall.fxshape[1].ecken = {};
    const TPoint barrier[] = {{300, 100}, {400, 100}, {400, 200}, {300, 200}};
    const TPoint mirror[] = {{500, 100}, {600, 100}, {600, 200}, {500, 200}};
    for (int k = 1; k <= 4; ++k) {
        hall.fxshape[1].ecken[k] = barrier[k - 1];
        hall.fxshape[2].ecken[k] = mirror[k - 1];
    }
    hall.fxshape[2].active = true;
    hall.fxshape[2].style = 1;
    hall.fxshape[3].active = false;
    // Position and target are equal so that the view does not scroll, which would shift the drops
    // against the barrier.
    hall.position = hall.sollpos = {250, 0};
    // The barrier is built while the room loads, from the shapes that are active and have style 2,
    // so they must be complete before this call.
    loadRoom(*engine, "hall", {});
    ASSERT_FALSE(engine->particles.barrier.empty());

    struct Case {
        const char* what;
        // The room position tested is the screen position + 10, plus 250 across. So x 40 gives
        // 300, the left edge, which belongs to the barrier; 39 gives 299 and 141 gives 401, both
        // just outside.
        double x, y;  // screen; the drop's middle is 10 further
        bool stays;
    } cases[] = {
        {"middle in the barrier", 90, 140, false},
        {"middle on its left edge", 40, 90, false},
        {"middle just left of it", 39, 90, true},
        {"overlapping with its corner only", 141, 181, true},
        {"in the mirror shape", 290, 140, true},
        {"above the room", 90, -50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Particle& p = place(1, c.x, c.y);
        ticks(1);
        EXPECT_EQ(p.active, c.stays);
    }

    // Switched on later, a shape stops nothing until the room becomes current again.
    hall.fxshape[3].active = true;
    hall.fxshape[3].style = 2;
    for (int k = 1; k <= 4; ++k)
        hall.fxshape[3].ecken[k] = mirror[k - 1];
    Particle& p = place(1, 290, 140);
    ticks(1);
    EXPECT_TRUE(p.active);
    engine->tick.ScreenState = ScreenState::leer;
    loadRoom(*engine, "hall", {});
    ticks(1);
    EXPECT_FALSE(p.active);

    // A room without barrier shapes has no barrier picture.
    hall.fxshape[1].active = false;
    hall.fxshape[3].style = 0;
    loadRoom(*engine, "hall", {});
    EXPECT_TRUE(engine->particles.barrier.empty());
}

// Drops move against the view by as much as it scrolls in the tick: from 98 to 100 at speed 4 that
// is 2 and not 4. particleStep works this out from position, target and scroll speed, with no call
// to a scroll step here.
TEST_F(Particles, ParticlesStayPutWhileTheViewScrolls) {
    struct Case {
        int position, target, speed;
        double dx;
    } cases[] = {
        {0, 100, 4, -4}, {100, 0, 4, 4},  {98, 100, 4, -2}, {0, 100, 40, -40},
        {50, 50, 4, 0},  {-1, 300, 4, 0},  // a view not placed yet jumps to its target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " to " + std::to_string(c.target));
        Rroom& hall = engine->world.rooms[1];
        hall.position = {c.position, c.position};
        hall.sollpos = {c.target, c.target};
        engine->room.scrollSpeed = c.speed;
        Particle& p = place(1, 100, 100);
        ticks(1);
        EXPECT_DOUBLE_EQ(p.x, 100 + c.dx);
        EXPECT_DOUBLE_EQ(p.y, 100 + c.dx);
    }
    // With no current room there is no view to follow, so the drop stays where it is.
    engine->world.globals.currentRoom = -1;
    Particle& p = place(1, 100, 100);
    ticks(1);
    EXPECT_DOUBLE_EQ(p.x, 100);
}

TEST_F(Particles, FramesFollowTheDelaysAndCountOfTheirState) {
    Particle& p = place(1, 100, 100);
    std::vector<int> frames;
    for (int t = 0; t < 8; ++t) {
        particleFramesStep(*engine);
        frames.push_back(p.frame[1]);
    }
    // Frame 1 was showing before the first tick, so one tick of its two is left to see; after
    // frame 3 the state starts over.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 2, 3, 3, 1, 1, 2}));
    p.active = false;
    particleFramesStep(*engine);
    EXPECT_EQ(p.frame[1], 2) << "inactive particles do not animate";
}

TEST_F(Particles, BirthsDrawAStateWithAPictureCount) {
    Robj& drop = engine->world.objs[1];
    // Must be set before setparticles, which counts the states. A picture in image2 is enough for
    // a state to count.
    drop.frame.at(2, 1)->image2 = "splash";  // state 2 shows a picture, state 3 only a script
    drop.frame.at(3, 1)->skriptzeile = "setnum (x; 1)";
    run("setparticles (drop; 1; 151; 0; 0; 0)");
    EXPECT_EQ(emitter().stateCount, 2);
    run("startparticles ()");
    // 100 births, each drawing state 1 or 2; state 3 must not turn up.
    ticks(50);
    std::map<int, int> states;
    for (const Particle& p : engine->particles.ring)
        if (p.active) ++states[p.state];
    EXPECT_EQ(states.size(), 2u);
    EXPECT_GT(states[1], 0);
    EXPECT_GT(states[2], 0);
}

}  // namespace
}  // namespace qm
