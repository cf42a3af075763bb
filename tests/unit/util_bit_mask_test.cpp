/*
 * Fills polygons into small masks and probes single pixels on both sides of the outline. A pixel
 * is set when its centre lies inside the shape, and reading outside the picture gives false.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "util/bit_mask.h"

namespace qm {
namespace {

TEST(BitMask, PolygonsSetThePixelsWhoseCentresTheyCover) {
    using P = BitMask::Point;
    // With centres at half coordinates, a square from 10 to 20 sets pixels 10 to 19: 19.5 lies
    // inside and 20.5 does not. Fewer than three corners enclose no area and set nothing.
    struct Case {
        const char* what;
        std::vector<P> corners;
        std::vector<std::pair<int, int>> set;
        std::vector<std::pair<int, int>> clear;
    } cases[] = {
        {"a square",
         {{10, 10}, {20, 10}, {20, 20}, {10, 20}},
         {{10, 10}, {19, 19}, {15, 12}},
         {{9, 10}, {20, 15}, {15, 20}, {15, 9}}},
        {"a dart: its notch stays clear",
         {{0, 0}, {20, 10}, {0, 20}, {10, 10}},
         {{15, 10}, {2, 2}, {2, 17}},
         {{5, 10}, {8, 10}, {19, 2}}},
        {"a crossed outline: two triangles",
         {{0, 0}, {20, 20}, {20, 0}, {0, 20}},
         {{2, 5}, {17, 5}, {2, 14}},
         {{10, 5}, {10, 14}}},
        {"cut at the picture's edges",
         {{-50, -50}, {5, -50}, {5, 5}, {-50, 5}},
         {{0, 0}, {4, 4}},
         {{5, 5}, {0, 5}}},
        {"wholly outside", {{100, 100}, {200, 100}, {200, 200}, {100, 200}}, {}, {{29, 29}}},
        {"too few corners", {{0, 0}, {20, 20}}, {}, {{0, 0}, {10, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BitMask mask(30, 30);
        mask.fillPolygon(c.corners);
        for (auto [x, y] : c.set)
            EXPECT_TRUE(mask.at(x, y)) << x << "," << y;
        for (auto [x, y] : c.clear)
            EXPECT_FALSE(mask.at(x, y)) << x << "," << y;
    }
}

TEST(BitMask, OutsideThePictureReadsClear) {
    BitMask mask(4, 3);
    // The polygon reaches past the picture on all sides, so the clear reads below come from the
    // bounds and not from the shape.
    mask.fillPolygon({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});
    EXPECT_TRUE(mask.at(3, 2));
    for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 3}})
        EXPECT_FALSE(mask.at(x, y)) << x << "," << y;

    // A mask without width is empty, and filling it has no effect.
    BitMask none(0, 5);
    EXPECT_TRUE(none.empty());
    none.fillPolygon({{0, 0}, {5, 0}, {5, 5}});
    EXPECT_FALSE(none.at(0, 0));
}

}  // namespace
}  // namespace qm
