#pragma once

#include "script/command.h"

namespace qm::commands {

// Variable commands: numbers, strings and booleans in the value stores.
void setstring(Engine& engine, const Command& command);
void randomnum(Engine& engine, const Command& command);
void sqrt(Engine& engine, const Command& command);
void setnum(Engine& engine, const Command& command);
void setbool(Engine& engine, const Command& command);

}  // namespace qm::commands
