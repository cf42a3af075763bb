#pragma once

namespace qm {

struct Drawing;
struct Engine;

// Where the particles of a particle view are drawn: 4 back, 3 behind the middle, 2 behind the
// front, 1 front.
enum class ParticleLayer { Front = 1, BehindFront = 2, BehindMiddle = 3, Back = 4 };

// The active particles, when the particle view is `layer`.
void drawSceneParticles(const Engine& engine, const Drawing& out, ParticleLayer layer);

// One particle (slot 1..500): its frame's pictures, looked up under "par" and never loaded,
// turned by the particle's rotation about their middle.
void DrawParticle(const Engine& engine, const Drawing& out, int slot);

}  // namespace qm
