#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace qm {

// One look at a gamepad: what the device reports now, before any scaling.
struct PadReading {
    std::string name;  // the product name; empty when there is no such device
    // X, Y, Z, R, U in the device's units, -32768..32767.
    std::array<int32_t, 5> axes{};
    // Where each axis rests as the device reports it: 0 for a pad the system maps (its sticks
    // are centred and its triggers rest at 0), the first reading for a plain joystick.
    std::array<int32_t, 5> rest{};
    uint32_t buttons = 0;                                        // bit i: button i is pressed
    bool up = false, down = false, left = false, right = false;  // the hat or d-pad

    bool connected() const { return !name.empty(); }
};

// The gamepads attached: device 1 is the first, device 2 the second. Devices come and go
// between reads.
class GamepadReader {
  public:
    virtual ~GamepadReader() = default;
    virtual PadReading read(int device) = 0;
};

// No hardware: pads read what they were last given (by the harness or a test). A pad never
// given anything is not connected.
class ScriptedGamepads : public GamepadReader {
  public:
    PadReading read(int device) override { return pad(device); }
    PadReading& pad(int device) { return pads_[device == 2 ? 1 : 0]; }

  private:
    std::array<PadReading, 2> pads_;
};

// The pads SDL sees. Starts SDL's game-controller subsystem on the first read and stops it
// when it goes, after closing its devices. A device SDL can map is read as a game controller
// (buttons A, B, X, Y, left and right shoulder, back, start, left and right stick, guide and
// the extra button as 0..11; the d-pad as the hat; X and Y the left stick, Z the left trigger
// minus the right trigger, R and U the right stick's y and x); any other as a plain joystick
// (axes 0..4, buttons 0..31, hat 0).
class SdlGamepads : public GamepadReader {
  public:
    SdlGamepads();
    ~SdlGamepads() override;
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    PadReading read(int device) override;

  private:
    struct Devices;
    std::unique_ptr<Devices> devices_;
};

}  // namespace qm
