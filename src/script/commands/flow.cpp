/*
 * Controls how script streams advance: waiting, putting a command on a timer, running functions
 * and breaking off. Handlers act on the stream that is running, which they know from runContext
 * and, for functions, CurrentFunction. startFunction claims a slot, loads the script text and
 * normally runs it at once through runFunctionNow, which sets both values for each command and
 * restores them at the end. break_ talks back to that loop by putting the end marker into
 * CurrentCommand.
 */
#include "script/commands/flow.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "audio/script_sounds.h"
#include "game/engine.h"
#include "script/evaluate.h"
#include "script/execute.h"
#include "script/expand.h"
#include "script/fetch_command.h"
#include "script/markers.h"
#include "script/stream_drivers.h"
#include "script/wait_counter.h"
#include "util/args.h"
#include "util/numbers.h"
#include "util/text.h"
#include "world/lookups.h"

namespace qm::commands {

namespace {

// A function may start another function (or itself) that runs at once; beyond this depth a
// started function waits for its turn in the next tick instead, so a function that restarts
// itself without waiting cannot exhaust the stack.
constexpr int kMaxImmediateFunctionDepth = 50;

int32_t argumentTicks(Engine& engine, const Command& command) {
    return secondsToTicks(Expand(engine, command.args, true));
}

// An empty scriptname is what marks a slot as free. Loop count and style may stay, because
// startFunction sets them again when it claims the slot.
void freeFunction(Rfunction& f) {
    f.scriptname.clear();
    f.position = StreamPos{};
    f.scriptpart.clear();
    f.warten = 0;
}

// After a run of a function reached its end: one run fewer; the last run frees the slot.
void countFunctionRun(Rfunction& f) {
    // An endless function has -1, which is neither lowered nor equal to 0, so it keeps its slot. A
    // count of 2 becomes 1 and the slot stays; the next end makes it 0 and clears the name.
    if (f.loopcount > 0) --f.loopcount;
    if (f.loopcount == 0) f.scriptname.clear();
}

// An empty field means one run, as does a field that is no number. "*", "loop2" and words
// beginning with "inf" give -1 for endless.
int32_t parseLoopcount(Engine& engine, std::string_view field) {
    const std::string lower = lowerAscii(field);
    if (lower.empty()) return 1;
    if (lower == "*" || lower.starts_with("inf") || lower == "loop2") return -1;
    engine.script.CurrentReal = 0.0;
    return evaluateNumber(engine, field).value_or(1);
}

// Runs function slot `slot` from its position until its end, a wait or a break.
void runFunctionNow(Engine& engine, int slot) {
    ScriptState& s = engine.script;
    // This can run in the middle of another stream's command, so that stream's command, function
    // and context are saved here and put back at the end.
    const Fetched savedCommand = s.CurrentCommand;
    const int32_t savedFunction = s.CurrentFunction;
    const RunContext savedContext = s.runContext;
    ++s.functionDepth;

    // The limit ends the turn of a long function that never waits; its slot keeps the name and
    // position.
    for (int n = 0; n < kMaxCommandsPerStreamRun; ++n) {
        // The slot is read again on every turn, since the command just executed may have stopped
        // or restarted this function.
        Rfunction& f = s.functions[slot];
        if (f.scriptname.empty()) break;  // stopped by one of its commands
        Fetched fetched;
        FetchFunctionCommandInto(engine, slot, fetched);
        s.CurrentCommand = fetched;
        if (fetched.isEnd()) {
            countFunctionRun(s.functions[slot]);
            break;
        }
        s.runContext = RunContext::Function;
        s.CurrentFunction = slot;
        if (fetched.isCommand()) ExecuteCommand(engine, fetched.text);
        // break() has rewound the stream and counted the run itself.
        if (s.CurrentCommand.isEnd()) break;
        // A wait is stored in the slot itself, so a count other than 0 means the command has put
        // this function to sleep.
        if (s.functions[slot].warten != 0) break;
        // Restarted by one of its commands: the new run starts in the next tick.
        if (s.functions[slot].position == StreamPos{}) break;
    }

    --s.functionDepth;
    s.CurrentCommand = savedCommand;
    s.CurrentFunction = savedFunction;
    s.runContext = savedContext;
}

}  // namespace

void wait(Engine& engine, const Command& command) {
    setWaitOfRunningStream(engine, argumentTicks(engine, command));
}

// Puts the next command of the running stream on a countdown. That command is fetched here and
// kept in the timer slot, so the stream goes on behind it.
void timer(Engine& engine, const Command& command) {
    ScriptState& s = engine.script;
    TimerSlot* slot = nullptr;
    for (TimerSlot& t : s.timers) {
        // An empty command marks a free timer.
        if (t.command.empty()) {
            slot = &t;
            break;
        }
    }
    if (!slot) return;  // no free slot: the next command runs as usual
    slot->countdown = argumentTicks(engine, command);

    Fetched next;
    // The command must come from the stream that holds the timer command, so each context fetches
    // from its own source.
    switch (s.runContext) {
        case RunContext::Function:
            FetchFunctionCommandInto(engine, s.CurrentFunction, next);
            break;
        case RunContext::EnterExit:
            next = FetchCommand(engine, "obo");
            break;
        case RunContext::Loop1:
            next = FetchCommand(engine, "ob2");
            break;
        case RunContext::Loop2:
            next = FetchCommand(engine, "ob3");
            break;
        case RunContext::Main:
            next = FetchCommand(engine, "mai");
            break;
        case RunContext::Action:
        case RunContext::Cutscene:
            // A real cutscene reads from its own script; a fake one reads from the same source as
            // an action.
            if (s.cutmode.incutscene && !s.cutmode.fakecut) {
                next = FetchCommand(engine, "cut",
                                    findCutscene(engine.world, s.cutmode.name_of_scene));
            } else {
                next = FetchCommand(engine, "obj");
            }
            break;
    }
    slot->command = fetchedText(std::move(next));
}

void function(Engine& engine, const Command& command) {
    const std::string name = lowerAscii(Expand(engine, ArgField(command.args, 1)));
    const std::string count = ArgField(command.args, 2);
    // "loop2" has two effects: parseLoopcount makes the function endless, and the flag passed
    // along records the style.
    startFunction(engine, name, parseLoopcount(engine, count), lowerAscii(count) == "loop2");
}

void startFunction(Engine& engine, std::string_view name, int32_t loopcount, bool loop2style) {
    ScriptState& s = engine.script;
    int slot = -1;
    for (int i = 1; i <= kMaxFunctionSlots; ++i) {
        const std::string& held = s.functions[i].scriptname;
        if (held.empty() || held == name) {
            slot = i;
            break;
        }
    }
    // With all slots taken by other functions the start is dropped.
    if (slot < 0) return;

    Rfunction& f = s.functions[slot];
    f.scriptname = name;
    f.warten = 0;
    f.position = StreamPos{};
    f.loopcount = loopcount;
    f.loop2style = loop2style;

    // Functions are looked up among the cutscenes by name; a result below 1 means there is no such
    // script.
    const int script = findCutscene(engine.world, name);
    if (script < 1) {
        freeFunction(s.functions[slot]);
        return;
    }
    extractScriptSounds(engine, name);
    s.functions[slot].scriptpart = engine.world.cutscenes.get(script).skript;

    // Deeply nested starts run from the next tick on.
    if (s.functionDepth >= kMaxImmediateFunctionDepth) return;
    runFunctionNow(engine, slot);
}

void stopfunction(Engine& engine, const Command& command) {
    const std::string name = lowerAscii(Expand(engine, ArgField(command.args, 1)));
    // An empty name would match the first free slot, so it is turned away here.
    if (name.empty()) return;
    for (Rfunction& f : engine.script.functions) {
        if (f.scriptname == name) {
            freeFunction(f);
            return;
        }
    }
}

void break_(Engine& engine, const Command&) {
    ScriptState& s = engine.script;
    const Fetched end = Fetched::end();
    switch (s.runContext) {
        case RunContext::Function:
            // The run is counted here because runFunctionNow leaves on the end marker without
            // counting. From 3 the count drops to 2 and the function begins again from the start;
            // from 1 it drops to 0 and the slot is freed.
            if (Rfunction* f = s.functions.at(s.CurrentFunction)) {
                f->position = StreamPos{};
                if (f->loopcount > 0) --f->loopcount;
                if (f->loopcount == 0) freeFunction(*f);
            }
            s.CurrentCommand = end;
            break;
        case RunContext::Loop1:
            s.loop1Pos = StreamPos{};
            s.CurrentCommand = end;
            break;
        case RunContext::Loop2:
            s.loop2Pos = StreamPos{};
            s.CurrentCommand = end;
            break;
        case RunContext::EnterExit:
            // What is left in the queue is dropped, and the column goes back to 1 for whatever is
            // queued next.
            s.EnterExitQueue.clear();
            s.enterExitColumn = 1;
            break;
        case RunContext::Main:
            s.mainPos = StreamPos{};
            s.CurrentCommand = end;
            break;
        case RunContext::Cutscene:
            s.cutmode.incutscene = false;
            break;
        case RunContext::Action:
            s.ActionQueue.clear();
            s.actionColumn = 1;
            break;
    }
}

}  // namespace qm::commands
