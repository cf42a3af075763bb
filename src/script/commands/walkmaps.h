/*
 * Declares the script commands that block or free walkmap cells.
 */
#pragma once

#include "script/command.h"

namespace qm::commands {

// Walkmap commands.
void setwalkmap(Engine& engine, const Command& command);
void set_rect_walkmap(Engine& engine, const Command& command);

}  // namespace qm::commands
