#pragma once

namespace qm {

struct Engine;

// The script part of one in-game tick, in order: timers, the main script and its wait
// counter, the cutscene, the enter/exit queue, the function slots, the action queue and the
// general wait counter, loop1, loop2 and their wait counters.
void RunScriptStreams(Engine& engine);

}  // namespace qm
