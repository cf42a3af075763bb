/*
 * Turns key presses and releases into changes of developer state: the console, the game speed, the
 * pause and the information pages. Presses handle the console and the speed; releases handle the
 * other switches, so a held key's repeats cannot flip them back and forth. The held flag links the
 * two halves, set by the press and cleared by the release.
 */
#include "input/developer_keys.h"

#include <cmath>

#include "game/engine.h"
#include "input/console.h"

namespace qm {

namespace {

constexpr int kNumPadPlus = 107;
constexpr int kNumPadMinus = 109;
constexpr int kPause = 19;
constexpr int kF11 = 122;
// Held for more than this many ticks (two seconds), the console key switches developer mode on.
constexpr int kHoldTicks = 100;
constexpr double kSlowest = 1.0;
constexpr double kFastest = 3.0;
constexpr double kSpeedStep = 0.1;

// The game speed in whole tenths, so that twenty steps up end exactly on 3.0.
double tenths(double speed) {
    return std::round(speed * 10.0) / 10.0;
}

void switchPageKind(DeveloperState& dev, int kind) {
    dev.InfoPageKind = kind;
    // The page number belongs to the old kind, so a new kind starts at its first page.
    dev.InfoPage = 1;
}

}  // namespace

void developerKeyDown(Engine& engine, int key) {
    DeveloperState& dev = engine.developer;
    if (key == kConsoleKey) {
        if (dev.consoleKeyHeld) return;  // the keyboard's repeat
        // Set before the mode test, so a hold is also recorded outside developer mode.
        dev.consoleKeyHeld = true;
        if (!engine.developerMode) return;
        if (dev.konsole.active)
            closeConsole(engine);
        else
            openConsole(engine);
        return;
    }
    if (!engine.developerMode) return;
    double& speed = engine.tick.GameSpeed;
    if (key == kNumPadPlus && tenths(speed) < kFastest) speed = tenths(speed + kSpeedStep);
    if (key == kNumPadMinus && tenths(speed) > kSlowest) speed = tenths(speed - kSpeedStep);
}

void developerKeyUp(Engine& engine, int key, bool morePages) {
    DeveloperState& dev = engine.developer;
    if (key == kConsoleKey) {
        dev.consoleKeyHeld = false;
        // Exactly 100 ticks are not enough, 101 are. The count is cleared on each release, so
        // short presses do not add up.
        if (!engine.developerMode && dev.DevHoldTicks > kHoldTicks) engine.developerMode = true;
        dev.DevHoldTicks = 0;
        return;
    }
    if (!engine.developerMode) return;
    switch (key) {
        case kF11:
            dev.InfoOverlay = !dev.InfoOverlay;
            return;
        case kPause:
            engine.timing.paused = !engine.timing.paused;
            return;
        default:
            break;
    }
    if (!dev.InfoOverlay) return;
    if (key >= '1' && key <= '3') switchPageKind(dev, key - '0');
    // After the last page, "N" returns to page 1.
    if (key == 'N') dev.InfoPage = morePages ? dev.InfoPage + 1 : 1;
}

}  // namespace qm
