#pragma once

#include "script/command.h"

namespace qm::commands {

// Character commands.
void linkchar(Engine& engine, const Command& command);
void unlinkchar(Engine& engine, const Command& command);
void jiggle(Engine& engine, const Command& command);
void switchchar(Engine& engine, const Command& command);
void stopzooming(Engine& engine, const Command& command);
void charzoom(Engine& engine, const Command& command);
void runspeed(Engine& engine, const Command& command);
void setchar(Engine& engine, const Command& command);
void turnitoff(Engine& engine, const Command& command);
void walkto(Engine& engine, const Command& command);
void runto(Engine& engine, const Command& command);
void stepto(Engine& engine, const Command& command);
void follow(Engine& engine, const Command& command);
void lookto(Engine& engine, const Command& command);
void beamto(Engine& engine, const Command& command);
void loadchar(Engine& engine, const Command& command);

}  // namespace qm::commands
