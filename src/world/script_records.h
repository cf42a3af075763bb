#pragma once

#include <cstdint>
#include <string>

#include "world/array1.h"
#include "world/types.h"

namespace qm {

// The script records the engine keeps per game: reading positions, function slots, timers and
// the running cutscene. The script state and the save files both hold them.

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

}  // namespace qm
