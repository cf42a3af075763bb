/*
 * Declares the script commands that open and close text scenes, switch their rows on or off,
 * change level and choose the style.
 */
#pragma once

#include "script/command.h"

namespace qm::commands {

// Text scene (dialogue) commands.
void textscene(Engine& engine, const Command& command);
void textscenestyle(Engine& engine, const Command& command);
void activate(Engine& engine, const Command& command);
void deactivate(Engine& engine, const Command& command);
void gotolevel(Engine& engine, const Command& command);
void endscene(Engine& engine, const Command& command);

}  // namespace qm::commands
