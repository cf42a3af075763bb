#pragma once

#include <cstdint>

namespace qm {

struct Engine;
struct LightningBolt;

// The rules of the screen effects that the effect commands, the tick and loading a slot share.
// Random numbers come from the engine's generator, so a run repeats with its seed.

// random(k) of the effects: a whole number 0..k-1, and 0 when k is below 1.
int32_t effectRandom(Engine& engine, int32_t k);

// A percentage as the effects' alpha byte: round(p x 2.54), of which the low 8 bits count.
uint8_t effectAlpha(int64_t percent);

// Puts the effects into their state at a game start. Fields without a start value keep theirs,
// so an effect that was on runs down as after a stop; warpspeed is left as it is.
void resetScreenEffects(Engine& engine);

// Super8's three scratch lines at random places, still, and its brightness at the start.
void placeSuper8Lines(Engine& engine);

// The heat shimmer's rows as it starts: empty when it fades in from the bottom, else random
// runs of strengths 0, 1 and 2 (0 and 2 always have a 1 between them).
void buildHeatRows(Engine& engine);
// The heat strength after `previous`: random, but never 0 right after 2 or 2 right after 0.
uint8_t nextHeatValue(Engine& engine, uint8_t previous);

// Motion blur from the start: the ring's first slot, no copies yet.
void restartMotionBlur(Engine& engine);

// New points for a bolt: its segments' ends spread around the line from start to end.
void formBolt(Engine& engine, LightningBolt& bolt);

}  // namespace qm
