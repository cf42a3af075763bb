#pragma once

#include "render/canvas.h"

namespace qm {

struct Drawing;
struct Engine;
struct Rcharacter;

// A character's floor reflection: drawn like the character but upside down, hanging from its
// foot line.
void DrawFloorReflection(const Engine& engine, const Drawing& out, int slot, bool mirrored);

// A character seen in a mirror-mode FX shape at depth `shapeDepth` (grid rows): the reversed
// view of its animation, scaled for the depth behind the mirror and shifted by the mirror view
// (or, with `useRoomPosition`, about the room's middle).
void DrawMirrorReflection(const Engine& engine, const Drawing& out, int slot, int mirrorViewX,
                          bool useRoomPosition, int shapeDepth, int mirrorViewY);

// The animation a mirror shows for `animation`: front and back views exchanged, side views
// reversed. Looks with their own left-facing animations (33..36) use those.
int mirrorViewAnimation(int animation, bool useleft);

// A speaking character's standing animation becomes its talking one (1 -> 7, 2 -> 8, 4 -> 10,
// 5 -> 11) when the look has that animation; other animations are kept.
int speakingAnimation(const Rcharacter& look, int animation);

// What the FX shape passes draw for shape k (1..3) of the current room, into the current
// target: the floor reflections of the room's characters, their mirror images, and the
// shape's quad (on screen) as the mask to cut them to.
void drawFloorShapeReflections(const Engine& engine, const Drawing& out);
void drawMirrorShapeReflections(const Engine& engine, const Drawing& out, int shape);
void eraseShapeQuad(const Engine& engine, const Drawing& out, int shape);
// Shape k's quad on screen (view coordinates of the current room).
Quad shapeViewQuad(const Engine& engine, int shape);

}  // namespace qm
