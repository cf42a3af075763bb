#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "world/array1.h"
#include "world/limits.h"
#include "world/types.h"

namespace qm {

// Which stream the running command came from.
enum class RunContext { Action, Cutscene, EnterExit, Loop1, Loop2, Main, Function };

// A reading position in a script: 1-based line and column.
struct StreamPos {
    int32_t line = 1;
    int32_t column = 1;
    bool operator==(const StreamPos&) const = default;
};

// One indexed brace pair: the (line, column) of a "{" and of its matching "}"; an entry with
// column 0 is unused.
struct BracePair {
    StreamPos open{0, 0};
    StreamPos close{0, 0};
};
inline constexpr int kBraceIndexSize = 200;
using BraceIndex = Array1<BracePair, kBraceIndexSize>;

// The recently-set cache of number variables, most recent first.
struct Rrecentnum {
    std::string name;
    int32_t pos = 0;  // record number in the value store
};
inline constexpr int kRecentNumbers = 20;

// A function slot: a named script run in the background, tick by tick.
struct Rfunction {
    std::string scriptname;   // lower case; empty = free
    int32_t loopcount = 0;    // runs left; -1 = endless
    TStringList scriptpart;   // copy of the script's lines
    int32_t warten = 0;       // wait ticks
    bool loop2style = false;  // pausable like loop2
    bool switched = false;    // has run since it was last blocked
    StreamPos position;       // its stream's reading position
};

// A delayed command of `timer`.
struct TimerSlot {
    std::string command;  // empty = free
    int32_t countdown = 0;
};
inline constexpr int kMaxTimerSlots = 100;

// The running cutscene.
struct Rcutmode {
    bool incutscene = false;
    bool fakecut = false;   // a minicut: commands come from the action stream
    bool jumpover = false;  // a skip is in progress
    std::string lastmusic;  // music command deferred during a skip
    std::string lastroom;   // room command deferred during a skip
    bool notalk = false;    // nobody speaks, the cutscene may run
    std::string name_of_scene;
    StreamPos position;
};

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
    std::string RowProbeText;
    std::string RowArgs;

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
    std::string CurrentCommand;
    int32_t SelfChar = -1;
    int32_t functionDepth = 0;  // functions started from functions, running at once

    // Expression values.
    double CurrentReal = 0.0;
    double ExprReal = 0.0;

    std::array<Rrecentnum, kRecentNumbers> recent;
    Array1<Rfunction, kMaxFunctionSlots> functions;
    Array1<TimerSlot, kMaxTimerSlots> timers;
    Rcutmode cutmode;
    bool CutsceneHidesUI = false;
    WaitCounters waits;
};

}  // namespace qm
