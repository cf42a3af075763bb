#pragma once

#include <cstdint>

namespace qm {

struct Engine;

// Sets the wait counter of the stream that runs the current command: the function slot's
// `warten` in function context, the loop1, loop2 or main counter in theirs, and the general
// counter for the action, cutscene and enter/exit streams.
void setWaitOfRunningStream(Engine& engine, int32_t ticks);

}  // namespace qm
