#pragma once

#include "game/engine.h"

namespace qm {

// Whether a cutscene is being skipped: commands that only show something or wait then do
// nothing, and moves and state sequences jump to their end.
inline bool skipInProgress(const Engine& engine) {
    const Rcutmode& cut = engine.script.cutmode;
    return cut.incutscene && cut.jumpover;
}

}  // namespace qm
