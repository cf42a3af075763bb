#pragma once

#include "script/command.h"

namespace qm::commands {

// Flow commands: waits, timers, functions and break.
void wait(Engine& engine, const Command& command);
void timer(Engine& engine, const Command& command);
void function(Engine& engine, const Command& command);
void stopfunction(Engine& engine, const Command& command);
void break_(Engine& engine, const Command& command);

}  // namespace qm::commands
