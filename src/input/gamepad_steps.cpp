#include "input/gamepad_steps.h"

#include <algorithm>
#include <cstdlib>

#include "game/engine.h"
#include "input/mouse_events.h"
#include "platform/gamepads.h"
#include "util/numbers.h"

namespace qm {

namespace {

// Axes read -1000..1000 around their centre; values within the dead zone read 0.
constexpr int32_t kRange = 1000;
constexpr int32_t kDeadZone = 400;
constexpr int32_t kRawFull = 32767;
constexpr int kButtons = 12;

// The pointer: stick values within the band move nothing; a full deflection moves it by
// kFullSpeed pixels a tick, rising by one a tick up to kTopSpeed while it stays there.
constexpr int32_t kStickBand = 200;
constexpr double kStickSpan = 800.0;
constexpr int32_t kFullSpeed = 20;
constexpr int32_t kTopSpeed = 50;

int32_t axisValue(int32_t raw, int32_t centre) {
    const int64_t value = roundHalfEven(double(kRange) / kRawFull * (raw - centre));
    return std::abs(value) <= kDeadZone ? 0 : static_cast<int32_t>(value);
}

bool buttonPressed(uint32_t mask, int i) {
    return i >= 0 && i <= 31 && ((mask >> i) & 1u) != 0;
}

// A pressed control whose hold flag is clear goes down and is held; a released one clears both.
void follow(bool pressed, bool& down, bool& hold) {
    if (!pressed) {
        down = hold = false;
    } else if (!hold) {
        down = hold = true;
    }
}

void updatePad(Engine& engine, int number) {
    Rgamepad& pad = engine.input.pad(number);
    PadCentres& centres = engine.input.padCentres[number == 2 ? 1 : 0];
    const PadReading reading = engine.gamepads->read(number);
    pad.devicename = reading.name;
    if (pad.devicename.empty()) {
        pad.calibrationneeded = true;
        return;
    }
    // A pad seen for the first time, or again after a tick without it, takes the rest
    // position its device reports as the centre of each axis.
    if (pad.calibrationneeded || !centres.calibrated) {
        centres.centre = reading.rest;
        centres.calibrated = true;
        pad.calibrationneeded = false;
    }
    for (int i = 0; i < kButtons; ++i)
        follow(buttonPressed(reading.buttons, i), pad.buttondown[i], pad.buttonhold[i]);
    follow(reading.up, pad.up_down, pad.up_hold);
    follow(reading.down, pad.down_down, pad.down_hold);
    follow(reading.left, pad.left_down, pad.left_hold);
    follow(reading.right, pad.right_down, pad.right_hold);
    int32_t* axes[] = {&pad.X, &pad.Y, &pad.Z, &pad.R, &pad.U};
    for (std::size_t a = 0; a < reading.axes.size(); ++a)
        *axes[a] = axisValue(reading.axes[a], centres.centre[a]);
}

// A stick value as pointer pixels per tick, before the ramp.
int32_t stickSpeed(int32_t value) {
    if (value > -kStickBand && value < kStickBand) return 0;
    value += value > 0 ? -kStickBand : kStickBand;
    return static_cast<int32_t>(roundHalfEven(value / kStickSpan * kFullSpeed));
}

// Full speed rises by one a tick while the stick stays fully deflected the same way; anything
// less starts the ramp over.
int32_t rampedSpeed(int32_t speed, int32_t previous) {
    if (speed >= kFullSpeed)
        return previous >= kFullSpeed ? std::min(previous + 1, kTopSpeed) : kFullSpeed;
    if (speed <= -kFullSpeed)
        return previous <= -kFullSpeed ? std::max(previous - 1, -kTopSpeed) : -kFullSpeed;
    return speed;
}

// Moves the system pointer by pad 1's stick, kept inside the window's client area. Only while
// the window is active: the desktop knows the client area of the active window only.
void movePointer(Engine& engine) {
    const Rgamepad& pad = engine.input.pad(1);
    std::array<int32_t, 2>& speed = engine.input.padPointerSpeed;
    speed[0] = rampedSpeed(stickSpeed(pad.X), speed[0]);
    speed[1] = rampedSpeed(stickSpeed(pad.Y), speed[1]);
    Desktop& desktop = *engine.desktop;
    if ((speed[0] == 0 && speed[1] == 0) || !desktop.windowActive()) return;
    // Without a window (a headless run) the client area is the game's size.
    const WindowGeometry& g = engine.geometry;
    const int width =
        std::max(1, g.clientWidth > 0 ? g.clientWidth : engine.world.globals.GameWidth);
    const int height =
        std::max(1, g.clientHeight > 0 ? g.clientHeight : engine.world.globals.GameHeight);
    const int left = desktop.clientOriginX();
    const int top = desktop.clientOriginY();
    desktop.warpPointer(std::clamp(desktop.pointerX() + speed[0], left, left + width - 1),
                        std::clamp(desktop.pointerY() + speed[1], top, top + height - 1));
}

// Buttons 0 and 1 of pad 1 press the left and right mouse buttons where the mouse code last saw
// the pointer. There is no release: the mouse code gets the press only.
void padClicks(Engine& engine) {
    Rgamepad& pad = engine.input.pad(1);
    const MouseButton buttons[] = {MouseButton::Left, MouseButton::Right};
    for (int i = 0; i < 2; ++i) {
        if (!pad.buttondown[i]) continue;
        pad.buttondown[i] = false;
        const Interaction& in = engine.interaction;
        MouseDown(engine, buttons[i], false, in.windowX, in.windowY);
    }
}

}  // namespace

void gamepadStep(Engine& engine) {
    updatePad(engine, 1);
    updatePad(engine, 2);
    if (!engine.world.settings.gamepadMouse) return;
    // A pad that went away leaves its last readings in its record; they move nothing.
    if (engine.input.pad(1).devicename.empty()) {
        engine.input.padPointerSpeed = {};
        return;
    }
    movePointer(engine);
    padClicks(engine);
}

}  // namespace qm
