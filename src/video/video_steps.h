#pragma once

namespace qm {

struct Engine;

// Per-tick video work: the stop countdown.
// Each fills in with the subsystem that owns it; until then it does nothing.
void videoCountdownStep(Engine& engine);

}  // namespace qm
