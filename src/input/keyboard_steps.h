#pragma once

namespace qm {

struct Engine;

// Per-tick keyboard work: the hold count of the developer key (with the developer console).
void developerKeyHoldStep(Engine& engine);

}  // namespace qm
