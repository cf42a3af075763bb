#pragma once

#include <string>
#include <string_view>

#include "world/types.h"

namespace qm {

struct Engine;
struct Rcharacter;
struct Rroomchar;
struct World;

// Small rules shared by the character passes and the character commands.

// The first of the moved characters (slots 1..127) named `instance`, or -1.
int activeCharacterSlot(const World& world, std::string_view instance);

// Sets CellSize from the first room named `room` (the fine size for a fine walkmap) and returns
// that room's index; -1, with CellSize unchanged, when no room has that name.
int selectCellSizeOfRoom(Engine& engine, std::string_view room);

// The walkmap cell under a position: trunc(p / cellSize) + 1 on each axis.
TPoint cellOfPosition(TPoint2 position, double cellSize);

// The costume a character wears (a default, empty look when its source names none).
const Rcharacter& costumeOf(const World& world, const Rroomchar& character);

// An animation exists for a costume when its first frame has an image.
bool animationExists(const Rcharacter& costume, int animation);

// The standing animations: 1, 2, 3, 7, 8, 9, 33 and 35.
bool isStandingAnimation(int animation);

// A character stands when its current animation is a standing one.
bool stands(const Rroomchar& character);

// The animation a mirror shows for `animation` (front and back exchanged), then, while the
// character speaks, its talking form when the costume has it.
int mirrorAnimation(const Rcharacter& costume, int animation, bool speaking);

}  // namespace qm
