/*
 * Stores each cell's flags and script, and turns a game height into cell sizes and a point into a
 * cell. Methods that take a cell check it first, because the key and bit arithmetic behind them
 * has no bounds check.
 */
#include "world/walkmap.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qm {

bool Walkmap::setBlocked(int x, int y, bool on) {
    if (!valid(x, y)) return false;
    setBit(blocked_, x, y, on);
    return true;
}

bool Walkmap::setHasScript(int x, int y, bool on) {
    if (!valid(x, y)) return false;
    setBit(hasScript_, x, y, on);
    return true;
}

const TStringList* Walkmap::script(int x, int y) const {
    if (!valid(x, y)) return nullptr;
    auto it = scripts_.find(cellKey(x, y));
    return it == scripts_.end() ? nullptr : &it->second;
}

TStringList* Walkmap::script(int x, int y) {
    if (!valid(x, y)) return nullptr;
    auto it = scripts_.find(cellKey(x, y));
    return it == scripts_.end() ? nullptr : &it->second;
}

// Leaves the hasScript flag as it is, so a caller who wants it on also calls setHasScript();
// clearScript() undoes both.
bool Walkmap::setScript(int x, int y, TStringList lines) {
    if (!valid(x, y)) return false;
    scripts_[cellKey(x, y)] = std::move(lines);
    return true;
}

void Walkmap::clearScript(int x, int y) {
    if (!valid(x, y)) return;
    scripts_.erase(cellKey(x, y));
    setBit(hasScript_, x, y, false);
}

void Walkmap::reset() {
    blocked_.fill(~std::uint64_t{0});
    hasScript_.fill(0);
    scripts_.clear();
}

int GridUnit(int gameHeight) {
    return std::max(gameHeight / 24, 10);
}

double FineGridUnit(int gameHeight) {
    return std::max(gameHeight / 48.0, 5.0);
}

double walkmapCellSize(bool doppelwalkmap, int gameHeight) {
    return doppelwalkmap ? FineGridUnit(gameHeight) : static_cast<double>(GridUnit(gameHeight));
}

TPoint cellOfPoint(double x, double y, double offsetX, double offsetY, double cellSize) {
    // Clamped so that a wild position still gives a defined (far outside) cell.
    auto axis = [cellSize](double p, double offset) {
        // Truncation goes toward zero: with cell size 20 and offset 0, both 19 and -19 give cell
        // 1, while -20 gives 0, outside the grid.
        double cell = std::trunc((p - offset) / cellSize);
        // std::clamp passes NaN through, and converting NaN to an integer is undefined.
        if (std::isnan(cell)) cell = 0.0;
        return static_cast<int32_t>(std::clamp(cell, -1.0e9, 1.0e9)) + 1;
    };
    return {axis(x, offsetX), axis(y, offsetY)};
}

}  // namespace qm
