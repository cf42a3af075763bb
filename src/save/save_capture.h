#pragma once

#include "save/save_data.h"

namespace qm {

struct Engine;

// Everything of the running game that a save holds.
SaveGame captureSave(const Engine& engine);

}  // namespace qm
