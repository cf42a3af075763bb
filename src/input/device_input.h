#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qm {

// One entry of the key table, indexed by virtual-key code.
struct KeyEntry {
    bool down = false;  // went down since last tested
    bool held = false;
    int32_t repeat = 0;
};

// One gamepad: directions and twelve buttons, each with a "went down" and a "held" flag, and
// the five axes.
struct Rgamepad {
    std::array<bool, 12> buttondown{};
    std::array<bool, 12> buttonhold{};
    bool up_down = false, up_hold = false;
    bool down_down = false, down_hold = false;
    bool left_down = false, left_hold = false;
    bool right_down = false, right_hold = false;
    int32_t X = 0, Y = 0, Z = 0, R = 0, U = 0;
    std::string devicename;
    bool calibrationneeded = false;
};

// What the gamepad step keeps about a pad besides its record: the centre of each axis (X, Y, Z,
// R, U) and whether it was ever calibrated.
struct PadCentres {
    std::array<int32_t, 5> centre{};
    bool calibrated = false;
};

// Keys, wheel and gamepads as the scripts test them. Filled by the keyboard and gamepad
// handlers; read (and partly consumed) by the key, wheel and pad conditions.
struct DeviceInput {
    std::array<KeyEntry, 256> keys{};
    int32_t wheelUp = 0;  // turns since last tested
    int32_t wheelDown = 0;
    std::array<Rgamepad, 2> gamepads{};  // pad 1 and pad 2
    std::array<PadCentres, 2> padCentres{};
    // The pointer speed of pad 1's stick, horizontal and vertical: the ramp of a full deflection.
    std::array<int32_t, 2> padPointerSpeed{};

    Rgamepad& pad(int number) { return gamepads[number == 2 ? 1 : 0]; }
};

}  // namespace qm
