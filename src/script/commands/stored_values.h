#pragma once

#include "script/command.h"

namespace qm::commands {

// Stored values: numbers and strings kept in the saves folder between plays.
void savestring(Engine& engine, const Command& command);
void loadstring(Engine& engine, const Command& command);
void savenum(Engine& engine, const Command& command);
void loadnum(Engine& engine, const Command& command);

}  // namespace qm::commands
