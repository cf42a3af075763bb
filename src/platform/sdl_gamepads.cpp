#include "platform/gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace qm {

namespace {

// Buttons 0..11 of a mapped pad, in the order of the classic pad layout games were made for.
constexpr std::array<SDL_GameControllerButton, 12> kControllerButtons = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_MISC1,
};

constexpr int kAxes = 5;
constexpr int kMaskBits = 32;

// One opened device: a game controller when SDL has a mapping for it, else a plain joystick.
struct OpenPad {
    SDL_JoystickID id = -1;
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;  // the controller's own joystick, or the plain one
    std::string name;
    std::array<int32_t, kAxes> rest{};
};

// A device without a product name still counts as attached.
std::string productName(const char* name) {
    return name && *name ? std::string(name) : std::string("Unnamed gamepad");
}

std::optional<OpenPad> openPad(int index) {
    OpenPad pad;
    pad.id = SDL_JoystickGetDeviceInstanceID(index);
    if (SDL_IsGameController(index)) {
        pad.controller = SDL_GameControllerOpen(index);
        if (!pad.controller) return std::nullopt;
        pad.joystick = SDL_GameControllerGetJoystick(pad.controller);
        pad.name = productName(SDL_GameControllerName(pad.controller));
        return pad;
    }
    pad.joystick = SDL_JoystickOpen(index);
    if (!pad.joystick) return std::nullopt;
    pad.name = productName(SDL_JoystickName(pad.joystick));
    for (int a = 0; a < kAxes && a < SDL_JoystickNumAxes(pad.joystick); ++a) {
        Sint16 state = 0;
        if (SDL_JoystickGetAxisInitialState(pad.joystick, a, &state)) pad.rest[a] = state;
    }
    return pad;
}

void closePad(OpenPad& pad) {
    if (pad.controller)
        SDL_GameControllerClose(pad.controller);
    else if (pad.joystick)
        SDL_JoystickClose(pad.joystick);
    pad.controller = nullptr;
    pad.joystick = nullptr;
}

PadReading readController(const OpenPad& pad) {
    SDL_GameController* c = pad.controller;
    PadReading r;
    r.name = pad.name;
    for (std::size_t i = 0; i < kControllerButtons.size(); ++i)
        if (SDL_GameControllerGetButton(c, kControllerButtons[i])) r.buttons |= 1u << i;
    r.up = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP);
    r.down = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    r.left = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    r.right = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    auto axis = [c](SDL_GameControllerAxis a) {
        return static_cast<int32_t>(SDL_GameControllerGetAxis(c, a));
    };
    // The triggers share Z as one axis: the left one pushes it up, the right one down.
    const int32_t triggers =
        std::clamp(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) - axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT),
                   -32768, 32767);
    r.axes = {axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY), triggers,
              axis(SDL_CONTROLLER_AXIS_RIGHTY), axis(SDL_CONTROLLER_AXIS_RIGHTX)};
    return r;
}

PadReading readJoystick(const OpenPad& pad) {
    SDL_Joystick* j = pad.joystick;
    PadReading r;
    r.name = pad.name;
    r.rest = pad.rest;
    for (int a = 0; a < kAxes && a < SDL_JoystickNumAxes(j); ++a)
        r.axes[a] = SDL_JoystickGetAxis(j, a);
    for (int b = 0; b < kMaskBits && b < SDL_JoystickNumButtons(j); ++b)
        if (SDL_JoystickGetButton(j, b)) r.buttons |= 1u << b;
    if (SDL_JoystickNumHats(j) > 0) {
        const Uint8 hat = SDL_JoystickGetHat(j, 0);
        r.up = (hat & SDL_HAT_UP) != 0;
        r.down = (hat & SDL_HAT_DOWN) != 0;
        r.left = (hat & SDL_HAT_LEFT) != 0;
        r.right = (hat & SDL_HAT_RIGHT) != 0;
    }
    return r;
}

}  // namespace

struct SdlGamepads::Devices {
    bool started = false;
    bool unavailable = false;             // SDL could not start its game-controller subsystem
    std::vector<OpenPad> pads;            // the first two devices, in SDL's device order
    std::vector<SDL_JoystickID> refused;  // devices that would not open

    ~Devices() {
        for (OpenPad& pad : pads)
            closePad(pad);
        if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
    }

    bool start() {
        if (!started && !unavailable) {
            started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) == 0;
            unavailable = !started;
        }
        return started;
    }

    // Takes in devices that arrived and lets go of those that left, so that pad 1 is the first
    // device SDL lists and pad 2 the second.
    void refresh() {
        if (!start()) return;
        SDL_GameControllerUpdate();  // updates the plain joysticks too
        std::vector<OpenPad> next;
        const int count = SDL_NumJoysticks();
        for (int i = 0; i < count && next.size() < 2; ++i) {
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
            if (std::find(refused.begin(), refused.end(), id) != refused.end()) continue;
            auto open = std::find_if(pads.begin(), pads.end(),
                                     [id](const OpenPad& p) { return p.id == id; });
            if (open != pads.end() && SDL_JoystickGetAttached(open->joystick)) {
                next.push_back(*open);
                open->controller = nullptr;  // moved: not closed below
                open->joystick = nullptr;
            } else if (std::optional<OpenPad> pad = openPad(i)) {
                next.push_back(*pad);
            } else {
                refused.push_back(id);
            }
        }
        for (OpenPad& pad : pads)
            closePad(pad);
        pads = std::move(next);
    }
};

SdlGamepads::SdlGamepads() : devices_(std::make_unique<Devices>()) {}

SdlGamepads::~SdlGamepads() = default;

PadReading SdlGamepads::read(int device) {
    devices_->refresh();
    const std::size_t index = device == 2 ? 1 : 0;
    if (index >= devices_->pads.size()) return {};
    const OpenPad& pad = devices_->pads[index];
    return pad.controller ? readController(pad) : readJoystick(pad);
}

}  // namespace qm
