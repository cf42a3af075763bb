#pragma once

#include <cstdint>
#include <string_view>

#include "script/command.h"

namespace qm::commands {

// function: starts the named script (lower case) in the first free function slot, or restarts
// it in the slot that runs it, for `loopcount` runs (-1 endless); it runs at once up to its
// first wait. An unknown script frees the slot again.
void startFunction(Engine& engine, std::string_view name, int32_t loopcount = 1,
                   bool loop2style = false);

// Flow commands: waits, timers, functions and break.
void wait(Engine& engine, const Command& command);
void timer(Engine& engine, const Command& command);
void function(Engine& engine, const Command& command);
void stopfunction(Engine& engine, const Command& command);
void break_(Engine& engine, const Command& command);

}  // namespace qm::commands
