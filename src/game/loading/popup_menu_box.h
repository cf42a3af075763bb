#pragma once

#include <cstdint>

#include "world/types.h"

namespace qm {

struct World;

// The built-in popup menu box: a rectangle centred on the screen, sized from the game height
// and font 1. The widths it was made from are kept for laying out its texts.
struct PopupMenuBox {
    int32_t u = 0;   // the unit: round(GameHeight x 0.0416666666)
    int32_t w1 = 0;  // width of "OAOAO" in font 1
    int32_t w2 = 0;  // width of "AOAOAOAOAOAOAOA" in font 1
    TRect rect;      // left, top, right, bottom in screen pixels
    bool operator==(const PopupMenuBox&) const = default;
};

// The box for the loaded game; font 1 must be loaded.
PopupMenuBox computePopupMenuBox(const World& world);

}  // namespace qm
