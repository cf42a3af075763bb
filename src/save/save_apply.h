#pragma once

#include "save/save_data.h"

namespace qm {

struct Engine;

// Puts a read save into the running game: first the run state a save replaces is cleared
// (variables, functions, timers, groups, speech times, the cutscene's deferred commands), then
// the header and every line group are applied. Names that match no element are skipped.
void applySave(Engine& engine, const SaveGame& save);

}  // namespace qm
