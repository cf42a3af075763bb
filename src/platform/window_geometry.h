#pragma once

namespace qm {

struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ScreenRect&) const = default;
};

// Where the main window goes and which part of its client area shows the game.
struct WindowGeometry {
    bool fullScreen = false;
    int left = 0, top = 0;  // window position on the desktop
    int clientWidth = 0, clientHeight = 0;
    ScreenRect outputRect;                    // inside the client area
    int monitorWidth = 0, monitorHeight = 0;  // of the monitor in use
};

// The monitor to use, 0-based: the primary monitor (0) when the setting is 0,
// exceeds the monitor count, or the game runs in a window; else setting - 1.
// A point of the window's client area in game pixels, through the output rectangle:
// round((wx - left) / (width / gameWidth)), likewise y. Points beside the game in a letterboxed
// window map outside 0..gameWidth.
struct GamePoint {
    int x = 0, y = 0;
};
GamePoint gamePixel(const ScreenRect& output, int gameWidth, int gameHeight, int wx, int wy);

int chooseMonitor(int monitorSetting, int monitorCount, int screenMode);

// Full screen (screen mode 0) covers the monitor and letter- or pillar-boxes the
// game by comparing the two aspect ratios in hundredths; a window (mode N > 0)
// is N times the game size, centred on the monitor.
WindowGeometry computeWindowGeometry(int gameWidth, int gameHeight, int screenMode, int monitorLeft,
                                     int monitorTop, int monitorWidth, int monitorHeight);

}  // namespace qm
