#pragma once

namespace qm {

struct Drawing;
struct Engine;

// The places in the scene where other drawing joins in. Each is empty until its subsystem
// draws there.

// Where the particles of a particle view are drawn: 4 back, 3 behind the middle, 2 behind the
// front, 1 front.
enum class ParticleLayer { Front = 1, BehindFront = 2, BehindMiddle = 3, Back = 4 };
void drawSceneParticles(const Engine& engine, const Drawing& out, ParticleLayer layer);

// Lightning bolts of the screen effects.
void drawLightningBolts(const Engine& engine, const Drawing& out);

// The screen overlays, in order: fog tint, noise, colour noise, scanlines, monitor, super8,
// white flash.
void DrawScreenOverlays(const Engine& engine, const Drawing& out);

}  // namespace qm
