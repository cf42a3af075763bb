/*
 * Declares the script commands that set up, place, start and stop the particle effect.
 */
#pragma once

#include "script/command.h"

namespace qm::commands {

// Particle commands.
void setparticles(Engine& engine, const Command& command);
void particleview(Engine& engine, const Command& command);
void startparticles(Engine& engine, const Command& command);
void stopparticles(Engine& engine, const Command& command);

}  // namespace qm::commands
