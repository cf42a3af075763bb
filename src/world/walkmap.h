#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

#include "world/limits.h"
#include "world/types.h"

namespace qm {

// A room's walkmap: 192 x 96 cells addressed (x, y) from (1, 1), x the column.
//
// A fresh walkmap has every cell blocked, no script flags and no scripts. The flags are kept
// as bits and the few cell scripts in a sparse map, so a thousand rooms stay small. Cells
// outside the grid read as blocked with no script, and writes to them are refused.
class Walkmap {
  public:
    static constexpr int kWidth = kWalkmapWidth;
    static constexpr int kHeight = kWalkmapHeight;

    // One bit per cell in cellKey() order: bit k % 64 of word k / 64. A row of the grid is
    // three whole words.
    static constexpr int kWords = kWidth * kHeight / 64;
    static_assert(kWidth % 64 == 0);
    using Bits = std::array<std::uint64_t, kWords>;

    Walkmap() { blocked_.fill(~std::uint64_t{0}); }

    static constexpr bool valid(int x, int y) {
        return x >= 1 && x <= kWidth && y >= 1 && y <= kHeight;
    }

    bool blocked(int x, int y) const { return !valid(x, y) || bit(blocked_, x, y); }
    bool hasScript(int x, int y) const { return valid(x, y) && bit(hasScript_, x, y); }

    // False (and nothing changed) for a cell outside the grid.
    bool setBlocked(int x, int y, bool on);
    bool setHasScript(int x, int y, bool on);
    // Both flags of every cell at once, as a reader of a whole map has them; the cell scripts
    // stay as they are.
    void setFlags(const Bits& blocked, const Bits& hasScript) {
        blocked_ = blocked;
        hasScript_ = hasScript;
    }

    // The cell's script, or nullptr while it has none (also outside the grid).
    const TStringList* script(int x, int y) const;
    TStringList* script(int x, int y);
    // Gives the cell a script (replacing any it had); false outside the grid.
    bool setScript(int x, int y, TStringList lines);
    // Removes the cell's script and clears its hasScript flag.
    void clearScript(int x, int y);
    // Every cell script, keyed by cell; see cellKey().
    const std::map<int, TStringList>& scripts() const { return scripts_; }

    // Back to the fresh state: all blocked, no script flags, no scripts.
    void reset();

    // Key of a cell in scripts(): (y - 1) * 192 + (x - 1).
    static constexpr int cellKey(int x, int y) { return (y - 1) * kWidth + (x - 1); }
    static constexpr TPoint cellOfKey(int key) { return {key % kWidth + 1, key / kWidth + 1}; }

  private:
    static constexpr std::size_t index(int x, int y) {
        return static_cast<std::size_t>(cellKey(x, y));
    }
    static bool bit(const Bits& bits, int x, int y) {
        const std::size_t i = index(x, y);
        return (bits[i / 64] >> (i % 64)) & 1u;
    }
    static void setBit(Bits& bits, int x, int y, bool on) {
        const std::size_t i = index(x, y);
        const std::uint64_t mask = std::uint64_t{1} << (i % 64);
        bits[i / 64] = on ? bits[i / 64] | mask : bits[i / 64] & ~mask;
    }

    Bits blocked_{};
    Bits hasScript_{};
    std::map<int, TStringList> scripts_;
};

// Coarse walkmap cell size in pixels: GameHeight div 24, at least 10.
int GridUnit(int gameHeight);

// Fine walkmap cell size in pixels: GameHeight / 48, at least 5.0.
double FineGridUnit(int gameHeight);

// Cell size of a room's walkmap: FineGridUnit for a fine walkmap, else GridUnit.
double walkmapCellSize(bool doppelwalkmap, int gameHeight);

// The walkmap cell of a point: trunc((p - offset) / cellSize) + 1 on each axis. The result
// may lie outside the grid; check it with Walkmap::valid().
TPoint cellOfPoint(double x, double y, double offsetX, double offsetY, double cellSize);

}  // namespace qm
