/*
 * Declares the script commands that move the view, change rooms, and open, close or unload
 * subrooms.
 */
#pragma once

#include "script/command.h"

namespace qm::commands {

// Room and subroom commands.
void setpos(Engine& engine, const Command& command);
void scrollspeed(Engine& engine, const Command& command);
// The trailing underscore is needed because `return` is a C++ keyword and can't name a function.
void return_(Engine& engine, const Command& command);
void coinreturn(Engine& engine, const Command& command);
void subroom(Engine& engine, const Command& command);
void unloadsub(Engine& engine, const Command& command);
void realcoinreturn(Engine& engine, const Command& command);
void realreturn(Engine& engine, const Command& command);
void unloadroom(Engine& engine, const Command& command);
void loadroom(Engine& engine, const Command& command);

}  // namespace qm::commands
