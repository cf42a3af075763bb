#pragma once

#include <cstdint>
#include <string>

namespace qm {

// The mouse interaction state the scripts see: pointer position, the current action (verb),
// links and the action text.
struct Interaction {
    int32_t MouseX = 0;  // in game pixels
    int32_t MouseY = 0;
    std::string HoverId;
    std::string LastHoverId;
    std::string CurrentAction;   // lower case, empty for none
    std::string LinkObject;      // item being used, "give" while giving, empty otherwise
    std::string GiveItem;        // the give-link target
    std::string ActionText;      // the action text currently shown
    bool pendingAction = false;  // a click waits for the focus character to arrive
};

}  // namespace qm
