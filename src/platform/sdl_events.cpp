/*
 * Translates SDL events into the engine's own window events, so that the handler needs no SDL
 * types. translateEvent() judges one event and keeps no state: the Shift flag comes from its
 * argument, while the Alt+Enter test uses the modifiers stored in the event. pollWindowEvents()
 * drains the queue through it and drops events without a meaning.
 */
#include "platform/sdl_events.h"

#include <SDL.h>

#include "platform/sdl_keys.h"

namespace qm {

namespace {

using Kind = WindowEvent::Kind;

// Any button other than right and middle counts as Left, extra side buttons included.
WindowEvent::Button buttonOf(uint8_t sdl) {
    switch (sdl) {
        case SDL_BUTTON_RIGHT:
            return WindowEvent::Button::Right;
        case SDL_BUTTON_MIDDLE:
            return WindowEvent::Button::Middle;
        default:
            return WindowEvent::Button::Left;
    }
}

std::optional<WindowEvent> keyEvent(Kind kind, const SDL_Keysym& sym) {
    const std::optional<int> key = virtualKeyOf(sym);
    // A key without a virtual-key code produces no event at all.
    if (!key) return std::nullopt;
    return WindowEvent{.kind = kind, .key = *key};
}

WindowEvent mouseEvent(Kind kind, const SDL_MouseButtonEvent& e, bool shift) {
    return {.kind = kind, .x = e.x, .y = e.y, .button = buttonOf(e.button), .shift = shift};
}

}  // namespace

std::optional<WindowEvent> translateEvent(const SDL_Event& e, unsigned modifiers) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    switch (e.type) {
        case SDL_QUIT:
            return WindowEvent{.kind = Kind::Close};
        case SDL_KEYDOWN:
            // The shortcuts are tested before the general case, so this press is not also reported
            // as a KeyDown of Enter; its release still takes the KeyUp path.
            if (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))
                return WindowEvent{.kind = Kind::ToggleFullScreen};
            if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat)
                return WindowEvent{.kind = Kind::Screenshot};
            // A held Escape does not repeat: it would open and close the menu over and over.
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE && e.key.repeat) return std::nullopt;
            return keyEvent(Kind::KeyDown, e.key.keysym);
        case SDL_KEYUP:
            return keyEvent(Kind::KeyUp, e.key.keysym);
        case SDL_TEXTINPUT:
            return WindowEvent{.kind = Kind::Text, .text = e.text.text};
        case SDL_MOUSEMOTION:
            return WindowEvent{
                .kind = Kind::MouseMove, .x = e.motion.x, .y = e.motion.y, .shift = shift};
        case SDL_MOUSEBUTTONDOWN:
            return mouseEvent(Kind::MouseDown, e.button, shift);
        case SDL_MOUSEBUTTONUP:
            return mouseEvent(Kind::MouseUp, e.button, shift);
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports the opposite sign; negating it keeps positive as away from
            // the user.
            const int turn = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (turn == 0) return std::nullopt;
            // Only the direction counts: a y of 3 gives a single +1, and a purely sideways turn
            // has already been dropped as 0.
            return WindowEvent{.kind = Kind::Wheel, .wheel = turn > 0 ? 1 : -1};
        }
        default:
            return std::nullopt;
    }
}

void pollWindowEvents(const std::function<void(const WindowEvent&)>& handle) {
    SDL_Event event;
    // Events queued while `handle` runs are taken in this same loop, which ends once the queue is
    // empty.
    while (SDL_PollEvent(&event)) {
        // The modifier state as the event is handled, as a mouse click reads it.
        if (const auto translated = translateEvent(event, SDL_GetModState())) handle(*translated);
    }
}

}  // namespace qm
