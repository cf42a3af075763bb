#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace qm {

// The animation frames of an item, object definition or look: Rows states (or animations)
// of Cols frames each, addressed (row, frame) from (1, 1).
//
// Most frames of a game are empty, so each row stores only up to its last non-default frame.
// Reading a frame that is not stored (or outside the grid) gives a default frame. set() keeps
// the storage minimal and is what a reader of the game files should use; at() gives a
// reference for in-place edits and stores the row up to that frame.
template <class F, int Rows, int Cols>
class FrameGrid {
    static_assert(Rows > 0 && Cols > 0);

  public:
    static constexpr int kRows = Rows;
    static constexpr int kCols = Cols;

    static constexpr bool valid(int row, int col) {
        return row >= 1 && row <= Rows && col >= 1 && col <= Cols;
    }

    const F& get(int row, int col) const {
        if (!valid(row, col)) return defaultFrame();
        const auto& r = rows_[row - 1];
        return col <= static_cast<int>(r.size()) ? r[col - 1] : defaultFrame();
    }
    const F& operator()(int row, int col) const { return get(row, col); }

    // Stores a frame; false (and nothing stored) outside the grid.
    bool set(int row, int col, const F& frame) {
        if (!valid(row, col)) return false;
        auto& r = rows_[row - 1];
        if (col <= static_cast<int>(r.size())) {
            r[col - 1] = frame;
            if (col == static_cast<int>(r.size())) trimRow(r);
        } else if (!(frame == defaultFrame())) {
            grow(r, col);
            r[col - 1] = frame;
        }
        return true;
    }

    // Checked in-place access: nullptr outside the grid.
    F* at(int row, int col) {
        if (!valid(row, col)) return nullptr;
        auto& r = rows_[row - 1];
        if (col > static_cast<int>(r.size())) grow(r, col);
        return &r[col - 1];
    }

    // Number of frames stored for a row (frames after it are default).
    int stored(int row) const {
        return row >= 1 && row <= Rows ? static_cast<int>(rows_[row - 1].size()) : 0;
    }

    // Drops trailing default frames left behind by at().
    void trim() {
        for (auto& r : rows_)
            trimRow(r);
    }

    void clear() {
        for (auto& r : rows_)
            std::vector<F>().swap(r);
    }

    static const F& defaultFrame() {
        static const F kDefault{};
        return kDefault;
    }

  private:
    static void grow(std::vector<F>& r, int col) {
        if (r.capacity() < static_cast<std::size_t>(col)) {
            r.reserve(std::min<std::size_t>(Cols, std::max<std::size_t>(col, r.capacity() * 2)));
        }
        r.resize(col);
    }

    static void trimRow(std::vector<F>& r) {
        while (!r.empty() && r.back() == defaultFrame())
            r.pop_back();
        if (r.empty()) std::vector<F>().swap(r);
    }

    std::array<std::vector<F>, Rows> rows_;
};

}  // namespace qm
