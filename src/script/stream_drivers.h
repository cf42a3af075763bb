#pragma once

namespace qm {

struct Engine;

// Most commands one stream may run in one tick. A stream that neither waits nor reaches its
// end (a script that keeps rewinding itself) stops here for the tick instead of hanging the
// game.
inline constexpr int kMaxCommandsPerStreamRun = 100000;

// The timer slots count down and run their commands when due.
void runTimerSlots(Engine& engine);

// The streams, in order: the main script and its wait counter, the cutscene, the enter/exit
// queue, the function slots, the action queue and the general wait counter, loop1, loop2 and
// their wait counters.
void runStreams(Engine& engine);

// The script part of one in-game tick: the timer slots, then the streams. (The main tick runs
// the video countdown between the two.)
inline void runScriptStreams(Engine& engine) {
    runTimerSlots(engine);
    runStreams(engine);
}

}  // namespace qm
