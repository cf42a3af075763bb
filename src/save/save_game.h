#pragma once

#include <string>

namespace qm {

struct Engine;

// Saves the play state into a slot (99 is the restart point).
void savegame(Engine& engine, int slot);
// Loads a slot; `function`, when not empty, is started after the slot has been loaded.
void loadgame(Engine& engine, int slot, const std::string& function = {});

}  // namespace qm
