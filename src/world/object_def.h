#pragma once

#include <cstdint>
#include <string>

#include "world/array1.h"
#include "world/frame.h"
#include "world/frame_grid.h"
#include "world/limits.h"

namespace qm {

// An object definition: the graphics shared by every room object that uses it.
// Arrays are indexed by state 1..10.
struct Robj {
    std::string name;
    FrameGrid<Rframe, kObjectStates, kObjectFrames> frame;
    int32_t stat = 0;
    Array1<uint8_t, kObjectStates> animspeed;
    Array1<uint8_t, kObjectStates> ani_count;
    uint16_t width = 0;
    uint16_t height = 0;
    bool drawadd = false;
};

}  // namespace qm
