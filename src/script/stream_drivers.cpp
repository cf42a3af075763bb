#include "script/stream_drivers.h"

#include <string>
#include <string_view>

#include "game/engine.h"
#include "game/tick_state.h"
#include "script/execute.h"
#include "script/fetch_command.h"
#include "script/markers.h"
#include "world/limits.h"
#include "world/lookups.h"

namespace qm {

namespace {

void countDown(int32_t& counter) {
    if (counter >= 1) --counter;
}

// Fetches the next command of a stream as a top-level read, into CurrentCommand. The result is
// read before the command runs: running it may change CurrentCommand (break).
const Fetched& fetch(Engine& engine, std::string_view stream, int slot = 0) {
    engine.script.SkipDone = false;
    FetchCommandInto(engine, stream, slot, engine.script.CurrentCommand);
    return engine.script.CurrentCommand;
}

const Fetched& fetchFunction(Engine& engine, int slot) {
    engine.script.SkipDone = false;
    FetchFunctionCommandInto(engine, slot, engine.script.CurrentCommand);
    return engine.script.CurrentCommand;
}

// Runs one fetched command (a skip runs nothing) in the context of its stream; everything
// outside the streams runs in the action context.
void run(Engine& engine, RunContext context, const Fetched& fetched, int function = 0) {
    ScriptState& s = engine.script;
    s.runContext = context;
    if (context == RunContext::Function) s.CurrentFunction = function;
    if (fetched.isCommand()) ExecuteCommand(engine, fetched.text);
    s.runContext = RunContext::Action;
}

// Runs a command text, such as a timer's, in the context of its stream.
void run(Engine& engine, RunContext context, const std::string& text) {
    ScriptState& s = engine.script;
    s.runContext = context;
    ExecuteCommand(engine, text);
    s.runContext = RunContext::Action;
}

// `break` in a rewinding stream makes the fetched command the end. A stream that is back at its
// start after a command (break, a restart, loops queued anew) ends its run for this tick as it
// does at its end, so a script that keeps rewinding itself cannot hang the tick.
bool brokeOff(const Engine& engine) {
    return engine.script.CurrentCommand.isEnd();
}

bool screenEmpty(const Engine& engine) {
    return engine.tick.ScreenState == ScreenState::leer;
}

// What pauses loop2 and pausable functions (besides text input) and rewinds them.
bool loop2Blocked(const Engine& engine) {
    return engine.script.cutmode.incutscene || engine.world.textmode.intextscene ||
           engine.interaction.pendingAction || engine.tick.MenuRoomOpen;
}

bool mainScriptExists(const Engine& engine) {
    const int index = engine.world.globals.mainScriptIndex;
    const Rcutscene* script = engine.world.cutscenes.stored(index);
    return script && !script->name.empty();
}

// The end of a cutscene or minicut: a skip in progress ends, with the deferred music and room
// commands.
void finishCutscene(Engine& engine) {
    Rcutmode& cut = engine.script.cutmode;
    cut.incutscene = false;
    cut.fakecut = false;
    if (cut.jumpover) {
        engine.tick.timerSpeed = normalTimerSpeed(engine.tick);
        const std::string music = std::move(cut.lastmusic);
        const std::string room = std::move(cut.lastroom);
        cut.lastmusic.clear();
        cut.lastroom.clear();
        cut.jumpover = false;
        if (!music.empty()) ExecuteCommand(engine, music);
        if (!room.empty()) ExecuteCommand(engine, room);
    }
    engine.interaction.LastHoverId = kNoHover;  // the next hover check rebuilds the action text
}

void runTimers(Engine& engine) {
    if (engine.world.textmode.intextscene || engine.script.cutmode.incutscene ||
        engine.tick.ScreenState != ScreenState::voll || engine.tick.MenuRoomOpen) {
        return;
    }
    for (TimerSlot& slot : engine.script.timers) {
        if (slot.command.empty()) continue;
        // A countdown of 0 (timer(0)) is due at once rather than never.
        if (slot.countdown >= 1) --slot.countdown;
        if (slot.countdown > 0) continue;
        // Freed first, so that the command may set a timer of its own.
        const std::string text = std::move(slot.command);
        slot.command.clear();
        run(engine, RunContext::Action, text);
    }
}

void runMain(Engine& engine) {
    if (!mainScriptExists(engine)) return;
    ScriptState& s = engine.script;
    for (int n = 0; n < kMaxCommandsPerStreamRun; ++n) {
        if (screenEmpty(engine) || s.waits.main != 0 || s.cutmode.incutscene ||
            engine.world.textmode.intextscene || engine.tick.MenuRoomOpen ||
            engine.textInput.TextInputActive) {
            return;
        }
        const Fetched& fetched = fetch(engine, "mai");
        if (fetched.isEnd()) {
            s.mainPos = StreamPos{};
            return;
        }
        run(engine, RunContext::Main, fetched);
        if (brokeOff(engine) || s.mainPos == StreamPos{}) return;
    }
}

void runCutscene(Engine& engine) {
    ScriptState& s = engine.script;
    Rcutmode& cut = s.cutmode;
    const bool typing = engine.textInput.TextInputActive;
    if (cut.incutscene && !cut.notalk && !cut.fakecut && !typing) {
        cut.notalk = !engine.tick.offSpeechRunning;
        for (int c = 1; c <= kMaxActiveCharacters && cut.notalk; ++c) {
            if (engine.world.chars.get(c).speaktime >= 1) cut.notalk = false;
        }
    }
    if (!cut.incutscene || !cut.notalk || s.waits.general != 0 || cut.fakecut || typing) return;

    std::string scene;
    int slot = -1;
    for (int n = 0; n < kMaxCommandsPerStreamRun; ++n) {
        if (scene != cut.name_of_scene || slot < 1) {
            scene = cut.name_of_scene;
            slot = findCutscene(engine.world, scene);
        }
        if (slot < 1) {
            cut.incutscene = false;  // a script without lines ends at once
            break;
        }
        const Fetched& fetched = fetch(engine, "cut", slot);
        if (fetched.isEnd()) cut.incutscene = false;
        if (!cut.incutscene) break;
        run(engine, RunContext::Cutscene, fetched);
        if (!cut.incutscene || s.waits.general != 0 || engine.textInput.TextInputActive) break;
    }
    if (!cut.incutscene) finishCutscene(engine);
}

void runEnterExit(Engine& engine) {
    if (engine.script.EnterExitQueue.empty()) return;
    for (int n = 0; n < kMaxCommandsPerStreamRun; ++n) {
        const Fetched& fetched = fetch(engine, "obo");
        if (fetched.isEnd()) return;
        run(engine, RunContext::EnterExit, fetched);
    }
}

void runFunctions(Engine& engine) {
    ScriptState& s = engine.script;
    auto paused = [&engine] { return loop2Blocked(engine) || engine.textInput.TextInputActive; };
    for (int i = 1; i <= kMaxFunctionSlots; ++i) {
        {
            const Rfunction& f = s.functions[i];
            if (f.scriptname.empty() || f.scriptpart.empty() || f.warten != 0) continue;
        }
        for (int n = 0; n < kMaxCommandsPerStreamRun; ++n) {
            Rfunction& f = s.functions[i];
            if (f.scriptname.empty() || f.warten != 0) break;
            if (f.loop2style && paused()) break;
            const Fetched& fetched = fetchFunction(engine, i);
            if (fetched.isEnd()) {
                Rfunction& ended = s.functions[i];
                if (ended.loopcount >= 1) --ended.loopcount;
                if (ended.loopcount == 0) ended.scriptname.clear();
                break;
            }
            s.functions[i].switched = true;
            run(engine, RunContext::Function, fetched, i);
            if (brokeOff(engine) || s.functions[i].position == StreamPos{}) break;
        }
    }
    const bool blocked = loop2Blocked(engine);
    for (Rfunction& f : s.functions) {
        countDown(f.warten);
        if (f.loop2style && f.switched && blocked) {
            f.position = StreamPos{};
            f.switched = false;
        }
    }
}

void runActions(Engine& engine) {
    ScriptState& s = engine.script;
    auto holdsWait = [&] {
        return s.waits.general != 0 && (engine.world.textmode.intextscene || s.cutmode.fakecut);
    };
    if (!s.ActionQueue.empty() && !holdsWait() && !engine.textInput.TextInputActive) {
        for (int n = 0; n < kMaxCommandsPerStreamRun; ++n) {
            const Fetched& fetched = fetch(engine, "obj");
            if (fetched.isEnd()) {
                if (s.cutmode.fakecut) finishCutscene(engine);
                break;
            }
            run(engine, RunContext::Action, fetched);
            if (holdsWait() || engine.textInput.TextInputActive) break;
        }
    }
    if (s.ActionQueue.empty() && s.cutmode.fakecut) finishCutscene(engine);
}

// Loop1 and loop2: read again from the top every time they end.
void runLoop(Engine& engine, bool second) {
    ScriptState& s = engine.script;
    int32_t& waiting = second ? s.waits.loop2 : s.waits.loop1;
    StreamPos& position = second ? s.loop2Pos : s.loop1Pos;
    const std::string_view stream = second ? "ob3" : "ob2";
    const RunContext context = second ? RunContext::Loop2 : RunContext::Loop1;
    for (int n = 0; n < kMaxCommandsPerStreamRun; ++n) {
        if (screenEmpty(engine) || waiting != 0) break;
        if (second && (loop2Blocked(engine) || engine.textInput.TextInputActive)) break;
        const Fetched& fetched = fetch(engine, stream);
        if (fetched.isEnd()) {
            position = StreamPos{};
            break;
        }
        if (second && fetched.kind == FetchKind::Skip) continue;
        run(engine, context, fetched);
        if (brokeOff(engine) || position == StreamPos{}) break;
    }
    if (second && loop2Blocked(engine)) position = StreamPos{};
}

}  // namespace

void runTimerSlots(Engine& engine) {
    runTimers(engine);
}

void runStreams(Engine& engine) {
    ScriptState& s = engine.script;
    runMain(engine);
    countDown(s.waits.main);
    runCutscene(engine);
    runEnterExit(engine);
    runFunctions(engine);
    runActions(engine);
    countDown(s.waits.general);
    runLoop(engine, false);
    runLoop(engine, true);
    countDown(s.waits.loop1);
    countDown(s.waits.loop2);
    s.runContext = RunContext::Action;
}

}  // namespace qm
