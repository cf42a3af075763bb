#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/key_codes.h"
#include "platform/sdl_events.h"

namespace qm {
namespace {

using Kind = WindowEvent::Kind;
using Button = WindowEvent::Button;

// A key event of an English layout: the scan code is the key's place, the key code what it types.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false,
              SDL_Scancode place = SDL_SCANCODE_UNKNOWN) {
    static const std::pair<SDL_Keycode, SDL_Scancode> kPlaces[] = {
        {SDLK_RETURN, SDL_SCANCODE_RETURN},
        {SDLK_F12, SDL_SCANCODE_F12},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
        {SDLK_q, SDL_SCANCODE_Q},
        {SDLK_APPLICATION, SDL_SCANCODE_APPLICATION}};
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    for (const auto& [code, scancode] : kPlaces)
        if (code == sym && place == SDL_SCANCODE_UNKNOWN) place = scancode;
    e.key.keysym.scancode = place;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event wheel(int y, bool flipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

SDL_Event text(const char* typed) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, typed, sizeof e.text.text);
    return e;
}

SDL_Event ofType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

struct Case {
    const char* name;
    SDL_Event event;
    unsigned modifiers;  // held as the event is handled
    std::optional<WindowEvent> expected;
};

TEST(PlatformSdlEvents, TranslatesWhatTheEngineHandlesAndDropsTheRest) {
    const Case cases[] = {
        {"quit", ofType(SDL_QUIT), 0, WindowEvent{.kind = Kind::Close}},
        {"Alt+Enter", key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), 0,
         WindowEvent{.kind = Kind::ToggleFullScreen}},
        {"Enter", key(SDL_KEYDOWN, SDLK_RETURN), 0,
         WindowEvent{.kind = Kind::KeyDown, .key = vk::kEnter}},
        {"Enter released with Alt", key(SDL_KEYUP, SDLK_RETURN, KMOD_RALT), 0,
         WindowEvent{.kind = Kind::KeyUp, .key = vk::kEnter}},
        {"F12", key(SDL_KEYDOWN, SDLK_F12), 0, WindowEvent{.kind = Kind::Screenshot}},
        {"F12 held down repeats as a key", key(SDL_KEYDOWN, SDLK_F12, KMOD_NONE, true), 0,
         WindowEvent{.kind = Kind::KeyDown, .key = 123}},
        {"letter by its upper case", key(SDL_KEYDOWN, SDLK_q), 0,
         WindowEvent{.kind = Kind::KeyDown, .key = 'Q'}},
        {"key released", key(SDL_KEYUP, SDLK_ESCAPE), 0,
         WindowEvent{.kind = Kind::KeyUp, .key = vk::kEscape}},
        {"Escape held down does not repeat", key(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE, true), 0,
         std::nullopt},
        {"a letter by what it types where the layout puts it",
         key(SDL_KEYDOWN, SDLK_z, KMOD_NONE, false, SDL_SCANCODE_Y), 0,
         WindowEvent{.kind = Kind::KeyDown, .key = 'Z'}},
        {"the key below Escape, whatever it types",
         key(SDL_KEYDOWN, SDLK_CARET, KMOD_NONE, false, SDL_SCANCODE_GRAVE), 0,
         WindowEvent{.kind = Kind::KeyDown, .key = 220}},
        {"the cursor keys by their place",
         key(SDL_KEYDOWN, SDLK_LEFT, KMOD_NONE, false, SDL_SCANCODE_LEFT), 0,
         WindowEvent{.kind = Kind::KeyDown, .key = 37}},
        {"key the games cannot name", key(SDL_KEYDOWN, SDLK_APPLICATION), 0, std::nullopt},
        {"typed text", text("a\xC3\xA9"), 0, WindowEvent{.kind = Kind::Text, .text = "a\xC3\xA9"}},
        {"move with Shift", motion(12, 34), KMOD_RSHIFT,
         WindowEvent{.kind = Kind::MouseMove, .x = 12, .y = 34, .shift = true}},
        {"move with Ctrl only", motion(1, 2), KMOD_CTRL,
         WindowEvent{.kind = Kind::MouseMove, .x = 1, .y = 2}},
        {"right press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6), 0,
         WindowEvent{.kind = Kind::MouseDown, .x = 5, .y = 6, .button = Button::Right}},
        {"middle release with Shift", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 7, 8),
         KMOD_LSHIFT,
         WindowEvent{
             .kind = Kind::MouseUp, .x = 7, .y = 8, .button = Button::Middle, .shift = true}},
        {"extra buttons click as the left one", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0), 0,
         WindowEvent{.kind = Kind::MouseDown, .button = Button::Left}},
        {"wheel away", wheel(3, false), 0, WindowEvent{.kind = Kind::Wheel, .wheel = 1}},
        {"wheel towards", wheel(-1, false), 0, WindowEvent{.kind = Kind::Wheel, .wheel = -1}},
        {"flipped wheel away", wheel(-2, true), 0, WindowEvent{.kind = Kind::Wheel, .wheel = 1}},
        {"sideways wheel", wheel(0, false), 0, std::nullopt},
        {"window shown", ofType(SDL_WINDOWEVENT), 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(translateEvent(c.event, c.modifiers), c.expected) << c.name;
}

}  // namespace
}  // namespace qm
