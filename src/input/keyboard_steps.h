#pragma once

namespace qm {

struct Engine;

// Per-tick keyboard and menu work.
// Each fills in with the subsystem that owns it; until then it does nothing.
void developerKeyHoldStep(Engine& engine);
void menuFadeStep(Engine& engine);

}  // namespace qm
