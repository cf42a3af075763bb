/*
 * Builds the obstacle grid for one path search from the room's walkmap and the characters standing
 * in it. The walkmap is loaded first because loading overwrites every cell and would erase
 * footprints already added.
 */
#include "chars/search_grid.h"

#include <algorithm>

#include "world/lookups.h"
#include "world/walkmap.h"
#include "world/world.h"

namespace qm {

void SearchGrid::load(const Walkmap& walkmap) {
    // Cells outside the walkmap's 1..192 by 1..96 are not written below, so they stay blocked and
    // close the room off.
    cells_.fill(1);
    for (int y = 1; y <= Walkmap::kHeight; ++y) {
        // Read into a local row first: stores into the grid's bytes could alias the walkmap's
        // bits and would keep the compiler from holding them in registers.
        std::array<uint8_t, Walkmap::kWidth> row;
        for (int x = 1; x <= Walkmap::kWidth; ++x)
            row[x - 1] = walkmap.blocked(x, y) ? 1 : 0;
        std::copy(row.begin(), row.end(), &cells_[index(1, y)]);
    }
}

// A footprint near the edge needs no clamping here, since setBlocked drops cells that are out of
// range.
void SearchGrid::addFootprint(TPoint cell, bool fine) {
    const int reach = fine ? 3 : 1;
    for (int x = cell.x - reach; x <= cell.x + reach; ++x)
        setBlocked(x, cell.y, true);
    if (!fine) return;
    for (int x = cell.x - 2; x <= cell.x + 2; ++x) {
        setBlocked(x, cell.y - 1, true);
        setBlocked(x, cell.y + 1, true);
    }
}

bool isObstacleCharacter(const World& world, int other, int walker, const std::string& roomName) {
    // Without this the walker's own footprint would block the cells beside it.
    if (other == walker) return false;
    const Rroomchar* c = world.chars.stored(other);
    if (!c || c->instance.empty() || c->iswhere != roomName) return false;
    return !world.looks.get(c->sourcenum).ghost;
}

void SearchGrid::build(const World& world, int room, int walker) {
    const Rroom& r = world.rooms.get(room);
    load(r.walkmap);
    const double cellSize = walkmapCellSize(r, world.globals.GameHeight);
    for (auto [i, c] : world.chars.records()) {
        if (!isObstacleCharacter(world, i, walker, r.name)) continue;
        const TPoint2 p = c.position;
        addFootprint(cellOfPoint(p.x, p.y, 0.0, 0.0, cellSize), r.doppelwalkmap);
    }
}

}  // namespace qm
