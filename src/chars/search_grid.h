#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "world/types.h"

namespace qm {

class Walkmap;
struct World;

// The scratch grid of one path search: cells -2..197 by -2..99. A ring of blocked cells lies at
// x = 0, x = 193, y = 0 and y = 97; inside it the room's walkmap (1..192 by 1..96) and the
// footprints of the other characters. The cells beyond the ring read as blocked.
//
// One flat byte array with a blocked border one cell wide around the whole range, so a
// neighbour of any cell in range can be read by index without a bounds check.
class SearchGrid {
  public:
    static constexpr int kMinX = -2;
    static constexpr int kMaxX = 197;
    static constexpr int kMinY = -2;
    static constexpr int kMaxY = 99;
    static constexpr int kStride = kMaxX - kMinX + 3;  // the range plus the border cells
    static constexpr int kRows = kMaxY - kMinY + 3;
    static constexpr int kCells = kStride * kRows;

    SearchGrid() { cells_.fill(1); }

    static constexpr bool inRange(int x, int y) {
        return x >= kMinX && x <= kMaxX && y >= kMinY && y <= kMaxY;
    }
    static constexpr bool inRange(TPoint p) { return inRange(p.x, p.y); }

    // Flat index of an in-range cell; the index of (x + dx, y + dy) is index(x, y) + offset(dx,
    // dy) for the neighbours.
    static constexpr int index(int x, int y) { return (y - kMinY + 1) * kStride + (x - kMinX + 1); }
    static constexpr int index(TPoint p) { return index(p.x, p.y); }
    static constexpr int offset(int dx, int dy) { return dy * kStride + dx; }
    // The cell of a flat index.
    static constexpr TPoint cellAt(int i) {
        return {i % kStride + kMinX - 1, i / kStride + kMinY - 1};
    }

    bool blocked(int x, int y) const { return !inRange(x, y) || cells_[index(x, y)] != 0; }
    bool blocked(TPoint p) const { return blocked(p.x, p.y); }
    // Unchecked read by flat index (an in-range cell or one of its neighbours).
    bool blockedAt(int i) const { return cells_[i] != 0; }

    // Cells outside the range are left alone.
    void setBlocked(int x, int y, bool on) {
        if (inRange(x, y)) cells_[index(x, y)] = on ? 1 : 0;
    }
    void setBlocked(TPoint p, bool on) { setBlocked(p.x, p.y, on); }

    // Every cell blocked except the walkmap's free cells.
    void load(const Walkmap& walkmap);

    // Blocks the footprint of a character standing in `cell`: (x-1..x+1, y) on a coarse room;
    // (x-3..x+3, y) and (x-2..x+2, y-1 and y+1) on a fine one.
    void addFootprint(TPoint cell, bool fine);

    // The grid of room `room` as character `walker` sees it: the walkmap and the footprints of
    // every other character in the room (all slots) whose costume is not a ghost.
    void build(const World& world, int room, int walker);

  private:
    std::array<uint8_t, kCells> cells_;
};

// True when character `other` counts as an obstacle for `walker` in the room named `roomName`:
// it is in use, stands in that room, is not the walker and its costume is no ghost.
bool isObstacleCharacter(const World& world, int other, int walker, const std::string& roomName);

}  // namespace qm
