#pragma once

#include "script/command.h"

namespace qm::commands {

// Cutscene commands: cutscene, minicut and the end of a skip.

// stopskip: ends a cutscene skip; the music and room commands held back during it run, and the
// running stream waits half a second. Nothing when no skip is in progress.
void stopSkip(Engine& engine);
void stopskip(Engine& engine, const Command& command);
void minicut(Engine& engine, const Command& command);
void cutscene(Engine& engine, const Command& command);

}  // namespace qm::commands
