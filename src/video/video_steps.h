#pragma once

namespace qm {

struct Engine;

// The film's stop countdown, once per tick: the film is removed when it comes down to 1,
// whether or not its pictures have ended.
void videoCountdownStep(Engine& engine);

}  // namespace qm
