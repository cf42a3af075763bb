#pragma once

#include "script/command.h"

namespace qm::commands {

// Full-screen animation commands.
void playanimation(Engine& engine, const Command& command);
void stopanimation(Engine& engine, const Command& command);

}  // namespace qm::commands
