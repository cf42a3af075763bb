#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "world/array1.h"
#include "world/limits.h"
#include "world/types.h"

namespace qm {

// A free text on the screen (`textout`). Colours have red in the low byte.
struct RTextline {
    std::string name;  // lower case; empty = free slot
    std::string realtext;
    std::string showntext;  // realtext expanded when it was set
    int32_t fontnum = 1;
    int32_t farbe = 0;
    bool zeigen = false;
    TPoint2 pos;
    // 0 the screen, 1 the room named bindtext, 2 the menu room, 3 every room, 4 the taskbar.
    int32_t binded = 0;
    std::string bindtext;
    int32_t fadetime = 0;
    uint8_t fadebyte = 0;
    bool goesdown = false;
    TPoint sollpos;
    int32_t movetime = 0;  // milliseconds; 0 for a speed move
    double movespeed = 0.0;
    TPoint2 speedxy;
    int32_t align = 0;  // 0 left, 1 centre, 2 right
};

using TextObjects = Array1<RTextline, kMaxTextLines>;

// The slot named `name`; else the first free slot, which takes the name; with none free, slot 1.
RTextline& TextSlot(TextObjects& texts, std::string_view name);

}  // namespace qm
