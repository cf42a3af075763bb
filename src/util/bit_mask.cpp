/*
 * Rasterises polygons into a bit-per-pixel picture, one row at a time. For each row it collects
 * where the outline crosses the line through the pixel centres, sorts those crossings and sets the
 * pixels between each pair. Filling only sets bits, so successive polygons add up.
 */
#include "util/bit_mask.h"

#include <algorithm>
#include <cmath>

namespace qm {

BitMask::BitMask(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    bits_.assign(static_cast<std::size_t>(width) * height, false);
}

void BitMask::fillPolygon(const std::vector<Point>& corners) {
    if (empty() || corners.size() < 3) return;
    double top = corners.front().y, bottom = top;
    for (const Point& p : corners) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Clamping the rows here and the columns below lets corners lie outside the picture.
    const int firstRow = std::max(0, static_cast<int>(std::floor(top)));
    const int lastRow = std::min(height_ - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<double> crossings;
    for (int row = firstRow; row <= lastRow; ++row) {
        const double y = row + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Point& a = corners[i];
            const Point& b = corners[(i + 1) % corners.size()];
            // Half-open in y, so a corner on the scan line counts once.
            if ((a.y <= y) == (b.y <= y)) continue;
            // Linear interpolation along the edge; b.y - a.y cannot be 0, as the test above skips
            // horizontal edges.
            crossings.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        // Crossings arrive in corner order, but pairing needs them left to right.
        std::sort(crossings.begin(), crossings.end());
        // Crossings at 1.2 and 3.5 give from = 1 and to = 3: pixels 1 and 2 are set, and pixel 3,
        // centred on 3.5, is not.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Pixels whose centre x + 0.5 lies in [left, right).
            const int from = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5)));
            const int to = std::min(width_, static_cast<int>(std::ceil(crossings[i + 1] - 0.5)));
            const std::size_t base = static_cast<std::size_t>(row) * width_;
            for (int x = from; x < to; ++x)
                bits_[base + x] = true;
        }
    }
}

}  // namespace qm
