#pragma once

#include "game/item_grid.h"
#include "render/canvas.h"

namespace qm {

struct Drawing;
struct Engine;

// The shown inventory in the item grid of an interface room: each item stretched into its
// cell in `colour`, and with counted items a count of 2 or more in the system font at the
// cell's top right.
void DrawInventory(const Engine& engine, const Drawing& out, ItemGridRoom room, int opacity,
                   Argb colour);

}  // namespace qm
