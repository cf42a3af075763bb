#pragma once

#include <cstdint>
#include <string>

namespace qm {

// Tick-level state of the game loop.
struct TickState {
    int32_t TickCounter = 0;   // 0..49
    double timerSpeed = 50.0;  // ticks per second asked of the frame timer
    double GameSpeed = 1.0;
    int32_t SlowMotionLevel = 255;  // 255 = normal speed
    // Room display: "leer" (no room visible), "fadein", "voll", "fadeout".
    std::string ScreenState = "leer";
    bool MenuRoomOpen = false;  // the game's menu room is shown as a subroom
    bool MenuOpen = false;      // the built-in menu is shown, the game is frozen
    bool offSpeechRunning = false;
    // Set by `quit` and the stop file; the window's close handling acts on it.
    bool closeRequested = false;
};

// The timer speed outside a cutscene skip: the slow-motion level scaled by the game speed.
inline double normalTimerSpeed(const TickState& t) {
    return t.SlowMotionLevel * 50.0 / 255.0 * t.GameSpeed;
}

}  // namespace qm
