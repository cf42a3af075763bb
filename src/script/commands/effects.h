#pragma once

#include "script/command.h"

namespace qm::commands {

// Screen effect commands: starteffect (name; ...) switches one effect on with its settings,
// stopeffect (name) or stopeffect (all) switches effects off (those that fade then run down in
// the tick), enablefxshape (true) switches the rooms' FX shapes on.
void starteffect(Engine& engine, const Command& command);
void stopeffect(Engine& engine, const Command& command);
void enablefxshape(Engine& engine, const Command& command);

}  // namespace qm::commands
