/*
 * Lays the focus character's shown inventory out as screen rectangles for one of three interface
 * rooms and finds the rectangle under a point. placementOf supplies the room and its shift, and
 * itemGridCells turns each visible list entry into a cell. itemGridCellAt searches the list it is
 * given and returns a pointer into it, so that vector must outlive the result.
 */
#include "game/item_grid.h"

#include <algorithm>

#include "game/engine.h"
#include "game/interface_layout.h"
#include "game/inventory_access.h"
#include "util/numbers.h"
#include "world/lookups.h"

namespace qm {

namespace {

// Where a grid's room is shown and how its cells are shifted.
struct GridPlacement {
    int room = -1;
    int dx = 0;  // added to every cell's x
    int dy = 0;  // added to every cell's y
};

GridPlacement placementOf(const Engine& engine, ItemGridRoom which) {
    switch (which) {
        case ItemGridRoom::Taskbar:
            return {taskbarRoomIndex(engine), 0, taskbarTop(engine)};
        case ItemGridRoom::Subroom:
            return {openSubroomIndex(engine), 0, 0};
        case ItemGridRoom::Coin:
            return {openCoinRoomIndex(engine), engine.interaction.CoinPos.x,
                    engine.interaction.CoinPos.y};
    }
    return {};
}

int cellPixels(double size) {
    // A size of 1.28 gives 64 pixels. Rounding comes before the cast because a quotient just under
    // a whole number would otherwise lose a pixel.
    return static_cast<int>(roundHalfEven(size / 0.02));
}

}  // namespace

std::vector<ItemGridCell> itemGridCells(const Engine& engine, ItemGridRoom which) {
    const World& world = engine.world;
    const GridPlacement place = placementOf(engine, which);
    const Rroom* room = world.rooms.stored(place.room);
    if (!room || !room->has_itemmap) return {};
    const ConstInventoryRef inventory = focusInventory(engine);
    // A focus name that matches no character gives no inventory and so no cells.
    if (!inventory) return {};

    const TStringList& items = *inventory.items;
    const TIntegerList& counts = *inventory.counts;
    const int cw = cellPixels(room->itemwidth);
    const int ch = cellPixels(room->itemheight);
    const int spacing = room->itemspacing;
    const int columns = room->itemmap.right;
    const int rows = room->itemmap.bottom;
    // Turns the 1-based position into a 0-based one; values below 1 count as 1.
    const int first = std::max(*inventory.pos, 1) - 1;
    const int left = room->itemmap.left + place.dx + room->wx - room->position.x + 30;
    const int top = room->itemmap.top + place.dy - room->position.y + 5;

    std::vector<ItemGridCell> cells;
    for (int k = 1; k <= rows; ++k) {
        for (int q = 1; q <= columns; ++q) {
            // With position 3 and 4 columns, first is 2, so row 2, column 1 shows entry 2 + 4 + 1
            // - 1 = 6.
            const int entry = first + columns * (k - 1) + q - 1;
            if (entry < 0 || entry >= static_cast<int>(items.size())) continue;
            const int number = findItem(world, items[entry]);
            // An unknown item leaves a gap: the cells after it keep their places, since these come
            // from k and q.
            if (number < 1) continue;
            // An entry beyond the end of the counts list is given a count of 1.
            cells.push_back({.entry = entry,
                             .item = items[entry],
                             .itemNumber = number,
                             .count = entry < static_cast<int>(counts.size()) ? counts[entry] : 1,
                             .x = left + (q - 1) * (cw + spacing),
                             .y = top + (k - 1) * (ch + spacing),
                             .w = cw,
                             .h = ch});
        }
    }
    return cells;
}

const ItemGridCell* itemGridCellAt(const std::vector<ItemGridCell>& cells, int x, int y) {
    for (const ItemGridCell& c : cells) {
        // The right and bottom edges are excluded: x 100 with width 64 covers 100 to 163.
        if (x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h) return &c;
    }
    return nullptr;
}

}  // namespace qm
