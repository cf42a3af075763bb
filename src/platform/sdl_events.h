#pragma once

#include <functional>
#include <optional>
#include <string>

union SDL_Event;

namespace qm {

// What an event of the window means to the engine.
struct WindowEvent {
    enum class Kind {
        Close,             // the window's close button, or the system asks the program to end
        ToggleFullScreen,  // Alt+Enter
        Screenshot,        // F12 pressed (not a key repeat)
        KeyDown,           // key: a virtual-key code (see platform/key_codes.h)
        KeyUp,             // key
        Text,              // text: typed characters, UTF-8
        MouseMove,         // x, y (window pixels), shift
        MouseDown,         // button, x, y, shift
        MouseUp,           // button, x, y, shift
        Wheel,             // wheel: +1 turned away from the user, -1 towards
    };
    enum class Button { Left, Right, Middle };

    Kind kind = Kind::Close;
    int key = 0;
    std::string text{};
    int x = 0, y = 0;
    Button button = Button::Left;
    bool shift = false;  // a Shift key is held
    int wheel = 0;

    bool operator==(const WindowEvent&) const = default;
};

// The meaning of one SDL event, with `modifiers` the keyboard's modifier state (SDL_Keymod
// bits) as the event is handled; nullopt for events the engine ignores.
std::optional<WindowEvent> translateEvent(const SDL_Event& event, unsigned modifiers);

// Takes the waiting events off the queue one at a time and passes each that means something to
// `handle` before taking the next.
void pollWindowEvents(const std::function<void(const WindowEvent&)>& handle);

}  // namespace qm
