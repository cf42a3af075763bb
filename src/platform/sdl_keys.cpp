/*
 * Turns an SDL key into the games' key number in two stages: letters and digits by arithmetic on
 * the key code, then the remaining keys by a linear search of a scan-code table. The table is
 * reached only when the key types neither a letter nor a digit.
 */
#include "platform/sdl_keys.h"

#include <utility>

namespace qm {

namespace {

// Left and right keys share a number (both Shift keys give 16), so the games cannot tell them
// apart. The search takes the first match, so a second row for the same scan code would have no
// effect.
constexpr std::pair<SDL_Scancode, int> kKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 8},  {SDL_SCANCODE_TAB, 9},           {SDL_SCANCODE_RETURN, 13},
    {SDL_SCANCODE_KP_ENTER, 13},  {SDL_SCANCODE_LSHIFT, 16},       {SDL_SCANCODE_RSHIFT, 16},
    {SDL_SCANCODE_LCTRL, 17},     {SDL_SCANCODE_RCTRL, 17},        {SDL_SCANCODE_LALT, 18},
    {SDL_SCANCODE_RALT, 18},      {SDL_SCANCODE_PAUSE, 19},        {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_ESCAPE, 27},    {SDL_SCANCODE_SPACE, 32},        {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_PAGEDOWN, 34},  {SDL_SCANCODE_END, 35},          {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_LEFT, 37},      {SDL_SCANCODE_UP, 38},           {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_DOWN, 40},      {SDL_SCANCODE_INSERT, 45},       {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_KP_0, 96},      {SDL_SCANCODE_KP_1, 97},         {SDL_SCANCODE_KP_2, 98},
    {SDL_SCANCODE_KP_3, 99},      {SDL_SCANCODE_KP_4, 100},        {SDL_SCANCODE_KP_5, 101},
    {SDL_SCANCODE_KP_6, 102},     {SDL_SCANCODE_KP_7, 103},        {SDL_SCANCODE_KP_8, 104},
    {SDL_SCANCODE_KP_9, 105},     {SDL_SCANCODE_KP_MULTIPLY, 106}, {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, 109}, {SDL_SCANCODE_KP_PERIOD, 110},   {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_F1, 112},       {SDL_SCANCODE_F2, 113},          {SDL_SCANCODE_F3, 114},
    {SDL_SCANCODE_F4, 115},       {SDL_SCANCODE_F5, 116},          {SDL_SCANCODE_F6, 117},
    {SDL_SCANCODE_F7, 118},       {SDL_SCANCODE_F8, 119},          {SDL_SCANCODE_F9, 120},
    {SDL_SCANCODE_F10, 121},      {SDL_SCANCODE_F11, 122},         {SDL_SCANCODE_F12, 123},
    {SDL_SCANCODE_GRAVE, 220},
};

}  // namespace

std::optional<int> virtualKeyOf(const SDL_Keysym& key) {
    // SDL's letter key codes are the lower-case characters, so SDLK_c gives 'A' + 2 = 67.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return static_cast<int>('A' + (key.sym - SDLK_a));
    // Keypad digits have key codes outside this range, so they fall through to the table and give
    // 96 to 105.
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return static_cast<int>('0' + (key.sym - SDLK_0));
    for (const auto& [scancode, code] : kKeys) {
        if (scancode == key.scancode) return code;
    }
    return std::nullopt;
}

}  // namespace qm
