#pragma once

#include <cstdint>
#include <string>

#include "world/frame_grid.h"

namespace qm {

// Image-store index of a frame image that has not been resolved yet.
inline constexpr int32_t kImageUnresolved = -99;

// One animation frame of an object definition or a look.
struct Rframe {
    std::string image1;
    std::string image2;       // a frame may use either image or both
    std::string skriptzeile;  // script line run when the frame shows
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int32_t image1num = kImageUnresolved;
    int32_t image2num = kImageUnresolved;

    bool empty() const { return image1.empty() && image2.empty() && skriptzeile.empty(); }
    bool operator==(const Rframe&) const = default;
};

// One frame of an item: its two image names.
struct RItemFrame {
    std::string image1;
    std::string image2;

    bool empty() const { return image1.empty() && image2.empty(); }
    bool operator==(const RItemFrame&) const = default;
};

// Frame count of a state or animation: the 1-based index of its last non-empty frame, 0 when
// every frame is empty.
template <class F, int Rows, int Cols>
int frameCount(const FrameGrid<F, Rows, Cols>& grid, int row) {
    for (int col = grid.stored(row); col >= 1; --col) {
        if (!grid.get(row, col).empty()) return col;
    }
    return 0;
}

}  // namespace qm
