#pragma once

#include <cstdint>
#include <string>

namespace qm {

// The developer console: shown or not, the line being typed, the history position (0 = the line
// being typed, n = the n-th most recent typed line) and how far the log is scrolled back (in
// steps of 2). The log itself is the engine's ConsoleLog.
struct Rkonsole {
    bool active = false;
    std::string zeile;
    int32_t pos = 0;
    int32_t scrollpos = 0;
};

// Developer mode's state besides the mode switch (Engine::developerMode), the pause
// (TickTiming::paused) and the game speed (TickState::GameSpeed).
struct DeveloperState {
    Rkonsole konsole;
    // The console key is down. It never enters the key table, so it keeps its own flag; a key
    // repeat of the held key does nothing.
    bool consoleKeyHeld = false;
    int32_t DevHoldTicks = 0;  // ticks the console key was held outside developer mode
    bool InfoOverlay = false;  // the game-information pages are shown
    int32_t InfoPageKind = 1;  // 1 numbers, 2 booleans, 3 strings
    int32_t InfoPage = 1;      // from 1
    bool FpsGraph = false;     // the frame-rate graph is shown
};

}  // namespace qm
