#include <gtest/gtest.h>

#include "platform/window_geometry.h"

namespace qm {
namespace {

struct GeometryCase {
    const char* what;
    int gameW, gameH, mode, monW, monH;
    bool fullScreen;
    int clientW, clientH, left, top;
    ScreenRect output;
};

TEST(AppGeometry, OutputRect) {
    const GeometryCase cases[] = {
        // 4:3 game on a 16:9 monitor: bars left and right.
        {"pillar box", 640, 480, 0, 1920, 1080, true, 1920, 1080, 0, 0, {240, 0, 1680, 1080}},
        // 16:9 game on a 4:3 monitor: bars above and below.
        {"letter box", 1280, 720, 0, 1024, 768, true, 1024, 768, 0, 0, {0, 96, 1024, 672}},
        {"equal aspect", 800, 600, 0, 1600, 1200, true, 1600, 1200, 0, 0, {0, 0, 1600, 1200}},
        // 1.333 and 1.334 both round to 133: treated as equal.
        {"aspects equal after rounding",
         640,
         480,
         0,
         1334,
         1000,
         true,
         1334,
         1000,
         0,
         0,
         {0, 0, 1334, 1000}},
        // Odd scaled width: the halves are taken with integer division.
        {"odd pillar width", 640, 480, 0, 1366, 767, true, 1366, 767, 0, 0, {172, 0, 1194, 767}},
        {"window 1x", 640, 480, 1, 1920, 1080, false, 640, 480, 640, 300, {0, 0, 640, 480}},
        {"window 2x", 640, 480, 2, 1920, 1080, false, 1280, 960, 320, 60, {0, 0, 1280, 960}},
    };
    for (const auto& c : cases) {
        auto g = computeWindowGeometry(c.gameW, c.gameH, c.mode, 0, 0, c.monW, c.monH);
        EXPECT_EQ(g.fullScreen, c.fullScreen) << c.what;
        EXPECT_EQ(g.clientWidth, c.clientW) << c.what;
        EXPECT_EQ(g.clientHeight, c.clientH) << c.what;
        EXPECT_EQ(g.left, c.left) << c.what;
        EXPECT_EQ(g.top, c.top) << c.what;
        EXPECT_EQ(g.outputRect, c.output)
            << c.what << ": " << g.outputRect.left << "," << g.outputRect.top << ","
            << g.outputRect.right << "," << g.outputRect.bottom;
    }
}

TEST(AppGeometry, WindowPointsMapThroughTheOutputRectNotTheWindow) {
    // A 640 x 480 game pillar-boxed in 1920 x 1080: 2.25 window pixels per game pixel.
    const ScreenRect output{240, 0, 1680, 1080};
    struct Case {
        int wx, wy, x, y;
    } cases[] = {
        {240, 0, 0, 0},                                // the game's top-left corner
        {1680, 1080, 640, 480}, {960, 540, 320, 240},  // the centre
        {245, 3, 2, 1},                                // 2.22 and 1.33 round to nearest
        {0, 0, -107, 0},                               // in the left bar: outside the game
    };
    for (const auto& c : cases) {
        const GamePoint p = gamePixel(output, 640, 480, c.wx, c.wy);
        EXPECT_EQ(p.x, c.x) << c.wx;
        EXPECT_EQ(p.y, c.y) << c.wy;
    }
}

TEST(AppGeometry, ChooseMonitor) {
    struct Case {
        int setting, count, mode, expected;
    } cases[] = {
        {0, 2, 0, 0},  // primary
        {2, 2, 0, 1},  // second monitor
        {3, 2, 0, 0},  // more than there are: primary
        {2, 2, 1, 0},  // window mode always uses the primary monitor
        {-1, 2, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseMonitor(c.setting, c.count, c.mode), c.expected)
            << c.setting << " of " << c.count << " in mode " << c.mode;
}

}  // namespace
}  // namespace qm
