#pragma once

#include <string>
#include <vector>

namespace qm {

struct Engine;

// The interface rooms that can show an inventory grid (a room with an item map).
enum class ItemGridRoom { Taskbar, Subroom, Coin };

// One shown inventory entry: its 0-based place in the inventory list, the item (name as listed
// and its number among the items), its count, and the cell on the screen in game pixels
// (x .. x + w - 1, y .. y + h - 1).
struct ItemGridCell {
    int entry = 0;
    std::string item;
    int itemNumber = 0;
    int count = 1;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The cells of the item grid of that interface room as they are drawn, in drawing order (row
// by row, left to right). The grid shows the focus character's shown inventory (the shared one
// while the focus is "none") from its first shown entry (`inventory_pos`, 1-based) on. Cells
// are `itemwidth` / 0.02 by `itemheight` / 0.02 pixels, `itemspacing` apart, from the item
// map's left and top corner (its right and bottom fields count the columns and rows), placed
// 30 pixels right and 5 down from there and moved with the room's view and centring offset, the
// taskbar's top edge and the coin's position. Entries whose name matches no item have no cell.
// Empty while that room is not shown or has no item map.
std::vector<ItemGridCell> itemGridCells(const Engine& engine, ItemGridRoom room);

// The cell of that grid under a screen point, or nullptr.
const ItemGridCell* itemGridCellAt(const std::vector<ItemGridCell>& cells, int x, int y);

}  // namespace qm
