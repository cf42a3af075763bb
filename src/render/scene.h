#pragma once

namespace qm {

struct Engine;

// The scene pass: the loading screen while the game loads, else the current room with its
// objects, characters, reflections, texts and overlays. Draws into the current target.
void DrawScene(Engine& engine);

// The reflection passes of the current room's FX shapes into their targets (floor, then mirror),
// each cut to its shape's quad.
void DrawFxShapePasses(Engine& engine);

}  // namespace qm
