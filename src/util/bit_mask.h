#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace qm {

// A picture of one bit per pixel, all clear when made. Filled polygons set their pixels; a read
// outside the picture is clear.
class BitMask {
  public:
    struct Point {
        double x = 0;
        double y = 0;
    };

    BitMask() = default;
    // A width x height picture; a size of 0 or below on either axis makes an empty one.
    BitMask(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return bits_.empty(); }

    // Sets every pixel whose centre lies inside the polygon (even-odd rule, so a self-crossing
    // outline leaves its twice-covered parts clear as a painted polygon does). The corners are
    // joined in order and the last back to the first.
    void fillPolygon(const std::vector<Point>& corners);

    bool at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
        return bits_[static_cast<std::size_t>(y) * width_ + x];
    }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<bool> bits_;
};

}  // namespace qm
