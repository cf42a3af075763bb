#pragma once

namespace qm {

struct Engine;
struct Rroomchar;
struct Rroom;
struct Rcharacter;

// A character's depth in cells of `unit`: its drawn foot point (position - walkpixel) y / unit.
double characterDepth(const Rroomchar& character, double unit);

// The layer of a depth: the nearest whole number with exact halves rounded down, at least 1.
int depthLayer(double depth);

// The perspective scale of a character at `depth` (in coarse grid rows) in `room`: shrinking
// between the room's depth lines by its zoomfactor, times the character's zoom percent; 1 for a
// look that never zooms, never below 0.05. `look` may be null.
double perspectiveScale(const Rroom& room, const Rroomchar& character, const Rcharacter* look,
                        double depth);

// The part of drawing characters that changes state, run every frame whether or not anything
// is drawn: each character the scene shows stores its perspective scale as `zoom`, unless its
// zoom is stopped. Walking speed and hit tests read the stored scale.
void storeCharacterZooms(Engine& engine);

}  // namespace qm
