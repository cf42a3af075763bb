/*
 * Declares the script commands that work on objects, items and the inventory, as free functions
 * with one shared signature: the engine to act on, and the command with its argument text. They
 * return nothing, so a caller can't learn from the call whether a command had any effect.
 */
#pragma once

#include "script/command.h"

namespace qm::commands {

// Object, item and inventory commands.
void group(Engine& engine, const Command& command);
void moveobj(Engine& engine, const Command& command);
void exchange(Engine& engine, const Command& command);
void givelink(Engine& engine, const Command& command);
void link(Engine& engine, const Command& command);
void popupcoin(Engine& engine, const Command& command);
void coinsub(Engine& engine, const Command& command);
void showinv(Engine& engine, const Command& command);
void setitem(Engine& engine, const Command& command);
void pickup(Engine& engine, const Command& command);
void instobj(Engine& engine, const Command& command);
void setobj(Engine& engine, const Command& command);
// Where a parameter is also named `command`, as in these signatures, it hides this function; such
// a body has to write `commands::command` to reach it.
void command(Engine& engine, const Command& command);
void simclick(Engine& engine, const Command& command);
void charsimclick(Engine& engine, const Command& command);
void itemsimclick(Engine& engine, const Command& command);
void inv_up(Engine& engine, const Command& command);
void inv_down(Engine& engine, const Command& command);
void additem(Engine& engine, const Command& command);
void delitem(Engine& engine, const Command& command);

}  // namespace qm::commands
