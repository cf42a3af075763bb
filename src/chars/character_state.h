#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/types.h"

namespace qm {

// Status of a character in the graphics cache.
enum class CacheStatus : uint8_t {
    InRoom = 0,  // "0": in the current room
    Left = 1,    // "1": has left the current room
    Unload = 2,  // "2": a room change has passed since; unloaded on the next tick elsewhere
};

// One character whose costume images are loaded under its own "cha" + slot category.
struct CharGraphicsEntry {
    std::string name;  // the character's instance
    CacheStatus status = CacheStatus::InRoom;
    std::string costume;  // its costume (look) name
};

// Engine-wide state of the character passes.
struct CharacterState {
    // Cell size in pixels of the walkmap being worked on: GridUnit or FineGridUnit.
    double CellSize = 10.0;
    // Speed factor of running characters; runspeed sets it (0.5 .. 3).
    double RunFactor = 1.75;
    // Characters with loaded graphics, in the order they were loaded.
    std::vector<CharGraphicsEntry> CharGraphicsCache;

    // Screen shake of jiggle: the offset added to everything drawn in the room, the ticks of
    // shaking left and the amplitude (1..50).
    TPoint ShakeOffset;
    int32_t shakeTicks = 0;
    int32_t shakeStrength = 0;
};

}  // namespace qm
