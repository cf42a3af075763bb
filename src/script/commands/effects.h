#pragma once

#include "script/command.h"

namespace qm::commands {

// Screen effect commands.
void starteffect(Engine& engine, const Command& command);
void stopeffect(Engine& engine, const Command& command);
void enablefxshape(Engine& engine, const Command& command);

}  // namespace qm::commands
