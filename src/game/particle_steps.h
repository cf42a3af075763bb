#pragma once

namespace qm {

struct Engine;

// The particle tick: births at the screen's edges, the velocity's glide, flight with the view's
// scrolling taken out, and removal off-screen or on the barrier. Runs 500 times over while a
// fast start is pending.
void particleStep(Engine& engine);

// The particles' frame animation, by the frames and delays of their object's states.
void particleFramesStep(Engine& engine);

// Builds the barrier picture of the current room: its active FX shapes of style 2 filled.
// There is none when the room has no such shape, or when no room is current.
void rebuildParticleBarrier(Engine& engine);

}  // namespace qm
