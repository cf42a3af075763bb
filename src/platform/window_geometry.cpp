/*
 * Plain arithmetic that touches no window: it chooses a monitor, places the window and the game's
 * output rectangle on it, and maps window points back to game pixels through that rectangle.
 */
#include "platform/window_geometry.h"

#include <algorithm>

#include "util/numbers.h"

namespace qm {

GamePoint gamePixel(const ScreenRect& output, int gameWidth, int gameHeight, int wx, int wy) {
    auto map = [](int w, int low, int high, int game) {
        // The two max calls keep both divisors above zero for an empty rectangle or game size.
        // With 640 game pixels shown on 1280, the scale is 2, and an offset of 101 gives 50.5,
        // which rounds to the even 50.
        const double scale = static_cast<double>(std::max(1, high - low)) / std::max(1, game);
        return static_cast<int>(roundHalfEven((w - low) / scale));
    };
    return {map(wx, output.left, output.right, gameWidth),
            map(wy, output.top, output.bottom, gameHeight)};
}

int chooseMonitor(int monitorSetting, int monitorCount, int screenMode) {
    if (screenMode > 0 || monitorSetting <= 0 || monitorSetting > monitorCount) return 0;
    return monitorSetting - 1;
}

WindowGeometry computeWindowGeometry(int gameWidth, int gameHeight, int screenMode, int monitorLeft,
                                     int monitorTop, int monitorWidth, int monitorHeight) {
    WindowGeometry g;
    g.monitorWidth = monitorWidth;
    g.monitorHeight = monitorHeight;
    if (screenMode > 0) {
        g.clientWidth = screenMode * gameWidth;
        g.clientHeight = screenMode * gameHeight;
        g.left = monitorLeft + monitorWidth / 2 - g.clientWidth / 2;
        g.top = monitorTop + monitorHeight / 2 - g.clientHeight / 2;
        g.outputRect = {0, 0, g.clientWidth, g.clientHeight};
        return g;
    }

    g.fullScreen = true;
    g.left = monitorLeft;
    g.top = monitorTop;
    g.clientWidth = monitorWidth;
    g.clientHeight = monitorHeight;
    g.outputRect = {0, 0, monitorWidth, monitorHeight};
    // Without positive sizes there is no aspect ratio to divide out, so the game keeps the whole
    // monitor.
    if (gameWidth <= 0 || gameHeight <= 0 || monitorWidth <= 0 || monitorHeight <= 0) return g;

    // Rounding to hundredths lets nearly equal shapes count as equal: 1280x720 and 1366x768 both
    // give 178, so the game fills the monitor without bars.
    auto gameAspect = roundHalfEven(static_cast<double>(gameWidth) / gameHeight * 100);
    auto monitorAspect = roundHalfEven(static_cast<double>(monitorWidth) / monitorHeight * 100);
    if (gameAspect < monitorAspect) {  // pillar box
        // A 640x480 game on 1920x1080 compares 133 with 178; w becomes 1440 and the rectangle runs
        // from 240 to 1680.
        int w = static_cast<int>(
            roundHalfEven(static_cast<double>(monitorHeight) / gameHeight * gameWidth));
        g.outputRect = {monitorWidth / 2 - w / 2, 0, monitorWidth / 2 + w / 2, monitorHeight};
    } else if (monitorAspect < gameAspect) {  // letter box
        // A 640x360 game on 1280x1024 compares 178 with 125; h becomes 720 and the rectangle runs
        // from 152 to 872.
        int h = static_cast<int>(
            roundHalfEven(static_cast<double>(monitorWidth) / gameWidth * gameHeight));
        g.outputRect = {0, monitorHeight / 2 - h / 2, monitorWidth, monitorHeight / 2 + h / 2};
    }
    return g;
}

}  // namespace qm
