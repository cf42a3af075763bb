/*
 * Declares script command handlers with one shared signature; their definitions in light.cpp read
 * arguments from the command's text and write the results into state held by the engine.
 */
#pragma once

#include "script/command.h"

namespace qm::commands {

// Light, transparency and screen-change commands.
void settransparency(Engine& engine, const Command& command);
void setlight(Engine& engine, const Command& command);
void setobjalpha(Engine& engine, const Command& command);
void setobjlight(Engine& engine, const Command& command);
void setcharalpha(Engine& engine, const Command& command);
void setcharlight(Engine& engine, const Command& command);
void setscreenchange(Engine& engine, const Command& command);

}  // namespace qm::commands
