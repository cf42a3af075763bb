#pragma once

namespace qm {

// A rectangle of whole pixels of a target, [x0, x1) x [y0, y1), rows from the top.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace qm
