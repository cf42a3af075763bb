#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_set>

#include "script/markers.h"
#include "script/recent_numbers.h"
#include "world/array1.h"
#include "world/limits.h"
#include "world/script_records.h"
#include "world/types.h"

namespace qm {

// Which stream the running command came from.
enum class RunContext { Action, Cutscene, EnterExit, Loop1, Loop2, Main, Function };

// Wait counters in ticks; -1 waits until a character stands.
struct WaitCounters {
    int32_t general = 0;  // action and cutscene streams
    int32_t main = 0;
    int32_t loop1 = 0;
    int32_t loop2 = 0;
};

// Everything the script engine keeps between commands: queues and probe texts, stream
// positions, condition state, the execution context, function and timer slots, the cutscene
// and the wait counters.
struct ScriptState {
    // Queues and probe texts.
    TStringList ActionQueue;
    TStringList EnterExitQueue;
    TStringList Loop1List;
    TStringList Loop2List;
    std::string ProbeText;

    // Brace index tables (speed only).
    BraceIndex Loop1Braces;
    BraceIndex Loop2Braces;
    BraceIndex MainBraces;

    // Stream positions. The action and enter/exit streams keep a column within entry 1.
    int32_t actionColumn = 1;
    int32_t enterExitColumn = 1;
    StreamPos loop1Pos;
    StreamPos loop2Pos;
    StreamPos mainPos;

    // Condition evaluation.
    bool SkippingSingle = false;
    bool SkipDone = false;
    std::unordered_set<std::string> WarnedNames;

    // Execution context.
    RunContext runContext = RunContext::Action;
    int32_t CurrentFunction = 0;
    Fetched CurrentCommand;  // what the running stream fetched last; `break` makes it the end
    int32_t SelfChar = -1;
    int32_t functionDepth = 0;  // functions started from functions, running at once
    // The texts of the commands running now, as given and lower-cased, one pair per nesting
    // level: a command's own copy stays valid whatever it changes, and once the buffers have
    // grown running a command allocates nothing.
    struct CommandTexts {
        std::string text;
        std::string lower;
    };
    std::deque<CommandTexts> commandTexts;
    std::size_t commandDepth = 0;

    // Expression values.
    double CurrentReal = 0.0;
    double ExprReal = 0.0;

    RecentNumbers recent;
    Array1<Rfunction, kMaxFunctionSlots> functions;
    Array1<TimerSlot, kMaxTimerSlots> timers;
    Rcutmode cutmode;
    bool CutsceneHidesUI = false;
    WaitCounters waits;
};

}  // namespace qm
