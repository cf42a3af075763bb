/*
 * Stores a wait time in the counter that belongs to the stream named by the current run context.
 */
#include "script/wait_counter.h"

#include "game/engine.h"

namespace qm {

void setWaitOfRunningStream(Engine& engine, int32_t ticks) {
    ScriptState& s = engine.script;
    switch (s.runContext) {
        case RunContext::Function:
            // When the current function number has no slot, the wait is dropped.
            if (Rfunction* f = s.functions.at(s.CurrentFunction)) f->warten = ticks;
            break;
        case RunContext::Loop1:
            s.waits.loop1 = ticks;
            break;
        case RunContext::Loop2:
            s.waits.loop2 = ticks;
            break;
        case RunContext::Main:
            s.waits.main = ticks;
            break;
        // These three share one counter, so a later wait from one replaces that of another.
        case RunContext::Action:
        case RunContext::Cutscene:
        case RunContext::EnterExit:
            s.waits.general = ticks;
            break;
    }
}

}  // namespace qm
