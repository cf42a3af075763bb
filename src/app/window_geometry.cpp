/*
 * Turns display settings and monitor measurements into plain numbers: where the window goes, in
 * desktop coordinates, and which part of its client area the picture fills.
 */
#include "app/window_geometry.h"

#include "util/numbers.h"

namespace qm {

// The setting counts from 1 and the result from 0: with two monitors, 2 gives 1, while 3 falls
// back to 0. A windowed mode uses monitor 0 whatever the setting.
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
    // The picture then covers the whole monitor, as the ratios below would divide by zero.
    if (gameWidth <= 0 || gameHeight <= 0 || monitorWidth <= 0 || monitorHeight <= 0) return g;

    // Ratios are compared as rounded hundredths, so 1366x768 counts as 16:9 (both 178) and gets no
    // thin bars.
    auto gameAspect = roundHalfEven(static_cast<double>(gameWidth) / gameHeight * 100);
    auto monitorAspect = roundHalfEven(static_cast<double>(monitorWidth) / monitorHeight * 100);
    if (gameAspect < monitorAspect) {  // pillar box
        int w = static_cast<int>(
            roundHalfEven(static_cast<double>(monitorHeight) / gameHeight * gameWidth));
        // A 320x240 game on 1920x1080 compares 133 with 178, gets w = 1440 and spans 240 to 1680.
        g.outputRect = {monitorWidth / 2 - w / 2, 0, monitorWidth / 2 + w / 2, monitorHeight};
    } else if (monitorAspect < gameAspect) {  // letter box
        int h = static_cast<int>(
            roundHalfEven(static_cast<double>(monitorWidth) / gameWidth * gameHeight));
        g.outputRect = {0, monitorHeight / 2 - h / 2, monitorWidth, monitorHeight / 2 + h / 2};
    }
    return g;
}

}  // namespace qm
