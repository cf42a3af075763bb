#pragma once

#include "script/command.h"

namespace qm::commands {

// Cutscene commands: cutscene, minicut and the end of a skip.
void stopskip(Engine& engine, const Command& command);
void minicut(Engine& engine, const Command& command);
void cutscene(Engine& engine, const Command& command);

}  // namespace qm::commands
