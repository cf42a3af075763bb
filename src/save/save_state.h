#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qm {

struct SaveGame;

// A load that waits for the fade-out, and what runs after it.
struct SaveState {
    // A slot already read and checked, waiting for the screen's fade-out; applied by
    // loadgame(engine, -1).
    std::shared_ptr<const SaveGame> pending;
    int32_t pendingSlot = -1;
    // Function started once the slot has been loaded (`loadgame (slot; function)`).
    std::string afterLoadFunction;
};

}  // namespace qm
