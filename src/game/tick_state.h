#pragma once

#include <cstdint>

#include "world/engine_states.h"

namespace qm {

// Tick-level state of the game loop.
struct TickState {
    int32_t TickCounter = 0;   // 0..49
    double timerSpeed = 50.0;  // ticks per second asked of the frame timer
    double GameSpeed = 1.0;
    int32_t SlowMotionLevel = 255;  // 255 = normal speed
    // The "slowmotion" screen effect: the level it moves toward (88..254), whether it is on,
    // and whether the level moves by 1 per tick instead of at once.
    int32_t slowMotionTarget = 255;
    bool slowMotionActive = false;
    bool slowMotionFade = false;
    double previousTimerSpeed = 50.0;  // the timer speed at the last audio-pitch update
    qm::ScreenState ScreenState = qm::ScreenState::leer;  // how much of the room is shown
    bool MenuRoomOpen = false;  // the game's menu room is shown as a subroom
    bool MenuOpen = false;      // the built-in menu is shown, the game is frozen
    bool offSpeechRunning = false;
    // Set by an accepted close request: the application is to terminate.
    bool closeRequested = false;
    // Set when another instance of the same game holds the instance lock: this instance may
    // then close while it is still starting.
    bool instanceRefused = false;
};

// The timer speed outside a cutscene skip: the slow-motion level scaled by the game speed.
inline double normalTimerSpeed(const TickState& t) {
    return t.SlowMotionLevel * 50.0 / 255.0 * t.GameSpeed;
}

}  // namespace qm
