#include "chars/step_decision.h"

#include <cstdlib>
#include <vector>

#include "chars/path_search.h"
#include "chars/search_grid.h"
#include "game/engine.h"
#include "world/lookups.h"
#include "world/walkmap.h"

namespace qm {

namespace {

int sign(int v) {
    return (v > 0) - (v < 0);
}

// The cells other characters take up for the per-step check: on a coarse room the cell and
// its left and right neighbours; on a fine room the 3 x 3 block around the cell plus one more
// cell to the left and to the right.
class Occupancy {
  public:
    Occupancy(const World& world, int room, int walker)
        : fine_(world.rooms.get(room).doppelwalkmap) {
        const Rroom& r = world.rooms.get(room);
        const double cellSize = walkmapCellSize(r, world.globals.GameHeight);
        for (auto [i, c] : world.chars.records()) {
            if (!isObstacleCharacter(world, i, walker, r.name)) continue;
            const TPoint2 p = c.position;
            cells_.push_back(cellOfPoint(p.x, p.y, 0.0, 0.0, cellSize));
        }
    }

    bool occupied(int x, int y) const {
        for (const TPoint& o : cells_) {
            const int ax = std::abs(x - o.x);
            const int ay = std::abs(y - o.y);
            if (fine_ ? (ay <= 1 && ax <= 1) || (ay == 0 && ax == 2) : ay == 0 && ax <= 1) {
                return true;
            }
        }
        return false;
    }

  private:
    bool fine_;
    std::vector<TPoint> cells_;
};

// The step from `cell` toward `target`, turned into a slide along a blocked cell or another
// character where one helps. False when the way is blocked and no slide helps.
bool stepToward(const Walkmap& walkmap, const Occupancy& others, TPoint cell, TPoint target,
                TPoint& step) {
    int dx = sign(target.x - cell.x);
    int dy = sign(target.y - cell.y);
    if (dx != 0 || dy != 0) {
        const bool a = others.occupied(cell.x + dx, cell.y + dy);
        if (walkmap.blocked(cell.x + dx, cell.y + dy) || a) {
            const bool b = others.occupied(cell.x, cell.y + dy);
            const bool c = others.occupied(cell.x + dx, cell.y);
            if (dy != 0 && !walkmap.blocked(cell.x, cell.y + dy) && !b) {
                dx = 0;
            } else if (dx != 0 && !walkmap.blocked(cell.x + dx, cell.y) && !c) {
                dy = 0;
            } else {
                return false;
            }
        }
    }
    step = {dx, dy};
    return true;
}

// One component of the merged step: two cells along an axis when both steps go one cell that
// way and exactly one of them also moves on the other axis.
int mergedComponent(int d, int v, int dOther, int vOther) {
    if (d == v && (d == 1 || d == -1) && ((dOther == 0) != (vOther == 0))) return 2 * d;
    return d;
}

}  // namespace

TPoint stepDecision(Engine& engine, int slot, TPoint cell, TPoint destination) {
    Rroomchar* c = engine.world.chars.at(slot);
    if (!c || cell == destination) return {0, 0};
    const int room = findRoom(engine.world, c->iswhere);
    if (room < 1) return {0, 0};

    if (c->lastwalkto != destination) pathSearch(engine, slot, cell, room, destination);
    if (c->stepcount >= 1 && c->steps[c->stepcount] == cell) --c->stepcount;
    // The route is used up without arriving.
    if (c->stepcount == 0) pathSearch(engine, slot, cell, room, destination);
    if (c->stepcount < 1) return {0, 0};

    const TPoint waypoint = c->steps[c->stepcount];
    const Walkmap& walkmap = engine.world.rooms.get(room).walkmap;
    const Occupancy others(engine.world, room, slot);

    TPoint step;
    if (!stepToward(walkmap, others, cell, waypoint, step)) {
        pathSearch(engine, slot, cell, room, destination);
        return {0, 0};
    }
    // Look one step further: a straight step and a diagonal one (in either order) along the
    // same axis become one two-cell step.
    TPoint next;
    if (!stepToward(walkmap, others, {cell.x + step.x, cell.y + step.y}, waypoint, next)) {
        next = {0, 0};
    }
    return {mergedComponent(step.x, next.x, step.y, next.y),
            mergedComponent(step.y, next.y, step.x, next.x)};
}

}  // namespace qm
