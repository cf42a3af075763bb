#pragma once

#include "render/canvas.h"

namespace qm {

struct Drawing;
struct Engine;

// The game area, (0, 0) to the game's width and height: the quad of whole-scene copies.
Quad gameArea(const Engine& engine);

// The scene pass: the loading screen while the game loads, else the current room with its
// objects, characters, reflections, texts and overlays. Draws into the current target.
void DrawScene(const Engine& engine, const Drawing& out);

// The reflection passes of the current room's FX shapes into their targets (floor, then mirror),
// each cut to its shape's quad.
void drawFxShapePasses(const Engine& engine, const Drawing& out);

}  // namespace qm
