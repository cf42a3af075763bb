/*
 * Judges cursor slots by their first frame's name and picks the right-click mode from them.
 */
#include "world/cursor_rules.h"

#include "world/interface.h"
#include "world/limits.h"

namespace qm {

bool cursorSlotDefined(const Rmouse& mouse, int slot) {
    return slot >= 1 && slot <= kMaxCursors && !mouse.frame[slot][1].empty();
}

int rightClickMode(const Rmouse& mouse, bool coinTakesRightClick) {
    if (mouse.donothing || coinTakesRightClick) return 2;
    // Slots 1 and 10 don't count: pictures only there still give 2.
    for (int slot = 2; slot <= 9; ++slot)
        if (cursorSlotDefined(mouse, slot)) return 1;
    return 2;
}

}  // namespace qm
