#pragma once

namespace qm {

struct Engine;

// Per tick: reads pads 1 and 2 into their records (names, calibration, button and direction
// flags, the five axes); with the game's gamepad-mouse option pad 1's stick moves the pointer
// inside the window and its buttons 0 and 1 press the left and right mouse buttons.
void gamepadStep(Engine& engine);

}  // namespace qm
