/*
 * Computes the popup menu's rectangle from the game height and the text sizes of font 1.
 */
#include "game/loading/popup_menu_box.h"

#include "render/measure_text.h"
#include "util/numbers.h"
#include "world/world.h"

namespace qm {

PopupMenuBox computePopupMenuBox(const World& world) {
    const int width = world.globals.GameWidth;
    const int height = world.globals.GameHeight;
    PopupMenuBox box;
    // A height of 480 gives 20.
    box.u = static_cast<int32_t>(roundHalfEven(height * 0.0416666666));
    box.w1 = MeasureText(world, "OAOAO", 1);
    box.w2 = MeasureText(world, "AOAOAOAOAOAOAOA", 1);
    // With widths 50 and 150 and a unit of 20 the half width is 130, so a 640 wide screen gets 190
    // to 450.
    const auto halfWidth = static_cast<int32_t>(roundHalfEven((box.w1 + box.w2 + 3 * box.u) * 0.5));
    const auto halfHeight =
        static_cast<int32_t>(roundHalfEven((12 * world.fonts.get(1).patheight + 3 * box.u) * 0.5));
    box.rect = TRect{width / 2 - halfWidth, height / 2 - halfHeight, width / 2 + halfWidth,
                     height / 2 + halfHeight};
    return box;
}

}  // namespace qm
