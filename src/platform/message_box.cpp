/*
 * Reports an error on stderr first, then in an SDL box if the environment points to a display.
 */
#include "platform/message_box.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>

namespace qm {
namespace {

bool displayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // These drivers show nothing on a screen, so they rule out a box even when DISPLAY is set.
    if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy"))
        return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

void DesktopMessageBoxes::showError(const std::string& caption, const std::string& text) {
    std::cerr << "quillmire: " << text << std::endl;
    if (displayAvailable())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr);
}

}  // namespace qm
