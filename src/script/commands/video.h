#pragma once

#include "script/command.h"

namespace qm::commands {

// Video commands.
void moviewait(Engine& engine, const Command& command);
void playavi(Engine& engine, const Command& command);
void playvideo(Engine& engine, const Command& command);
void stopavi(Engine& engine, const Command& command);
void stopvideo(Engine& engine, const Command& command);

}  // namespace qm::commands
