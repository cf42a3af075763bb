/*
 * Draws the items of one interface room's grid: the picture stretched to its cell, then the number
 * of pieces where it applies. Cell positions and sizes come from the layout code and are taken
 * over unchanged for the pictures, so the grid has to be changed there.
 */
#include "render/inventory_draw.h"

#include <string>

#include "game/engine.h"
#include "game/interface_layout.h"
#include "render/image_store.h"
#include "render/render_state.h"
#include "render/scene_images.h"
#include "render/text_draw.h"

namespace qm {

namespace {

// The horizontal centring offset of the grid's room, which the count does not follow.
int roomWxOf(const Engine& engine, ItemGridRoom room) {
    int index = -1;
    switch (room) {
        case ItemGridRoom::Taskbar:
            index = taskbarRoomIndex(engine);
            break;
        case ItemGridRoom::Subroom:
            index = openSubroomIndex(engine);
            break;
        case ItemGridRoom::Coin:
            index = openCoinRoomIndex(engine);
            break;
    }
    // With no such room open the index finds no record, and the offset falls back to 0.
    const Rroom* r = engine.world.rooms.stored(index);
    return r ? r->wx : 0;
}

}  // namespace

void DrawInventory(const Engine& engine, const Drawing& out, ItemGridRoom room, int opacity,
                   Argb colour) {
    const World& world = engine.world;
    const int wx = roomWxOf(engine, room);
    for (const ItemGridCell& cell : itemGridCells(engine, room)) {
        const RItem* item = world.items.stored(cell.itemNumber);
        // A cell may name an item number without a record; it is skipped and the other cells go
        // on.
        if (!item) continue;
        const Rimg* image =
            drawableImage(engine.images, findImage(engine.images, "ite", itemImageName(*item)));
        if (image) {
            out.canvas.texMap(image->id, wholeImage(*image),
                              rectQuad(static_cast<float>(cell.x), static_cast<float>(cell.y),
                                       static_cast<float>(cell.w), static_cast<float>(cell.h)),
                              allCorners(colour), BlendEffect::Normal);
        }
        // A single piece shows no number. This test stands outside the picture block, so a count
        // appears even when the item's picture is not drawable.
        if (!world.settings.CountItems || cell.count < 2) continue;
        const std::string count = std::to_string(cell.count);
        // The count is right-aligned to the cell with the room's offset removed: x 200, wx 40 and
        // width 32 give a right edge of 192, so a text 10 wide starts at 182.
        const int right = cell.x - wx + cell.w;
        DrawTextLine(engine, out, count, static_cast<int32_t>(world.settings.InfoColor),
                     kSystemFont, 0, opacity, cell.y - 2,
                     right - textWidth(engine, count, kSystemFont));
    }
}

}  // namespace qm
