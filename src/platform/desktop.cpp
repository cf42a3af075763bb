/*
 * Answers touch, pointer and window queries through SDL. Window queries use the program's window
 * that has keyboard focus, so they depend on the focus.
 */
#include "platform/desktop.h"

#include <SDL.h>

namespace qm {

namespace {

SDL_Window* focusedWindow() {
    return SDL_GetKeyboardFocus();
}

}  // namespace

bool SdlDesktop::hasTouchDigitizer() const {
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) return true;
    return false;
}

bool SdlDesktop::windowActive() const {
    return focusedWindow() != nullptr;
}

int SdlDesktop::pointerX() const {
    int x = 0;
    // Desktop coordinates, valid outside the window too, as warpPointer expects.
    SDL_GetGlobalMouseState(&x, nullptr);
    return x;
}

int SdlDesktop::pointerY() const {
    int y = 0;
    SDL_GetGlobalMouseState(nullptr, &y);
    return y;
}

void SdlDesktop::warpPointer(int screenX, int screenY) {
    SDL_WarpMouseGlobal(screenX, screenY);
}

int SdlDesktop::clientOriginX() const {
    int x = 0;
    // Without a focused window the origin stays 0.
    if (SDL_Window* w = focusedWindow()) SDL_GetWindowPosition(w, &x, nullptr);
    return x;
}

int SdlDesktop::clientOriginY() const {
    int y = 0;
    if (SDL_Window* w = focusedWindow()) SDL_GetWindowPosition(w, nullptr, &y);
    return y;
}

}  // namespace qm
