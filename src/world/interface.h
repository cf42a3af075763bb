#pragma once

#include <cstdint>
#include <string>

#include "world/array1.h"
#include "world/limits.h"
#include "world/types.h"

namespace qm {

// An interface command (verb) of the game header.
struct TActionCommand {
    std::string name;      // lower case
    std::string text;      // shown; replaced when the language changes
    std::string baseText;  // as in the file; the translation key
};

// The mouse cursors and the interface mode. Per-cursor arrays are indexed 1..10.
struct Rmouse {
    Array1<Array1<std::string, kCursorFrames>, kMaxCursors> frame;  // frame[cursor][frame]
    // The interface command of each cursor: 3 and more select TActionCommand value - 2.
    Array1<int32_t, kMaxCursors> commands;
    int32_t currentbefehl = 1;  // current cursor 1..10
    // Interface mode: neither = "cla", intelligent = "int", donothing = "not".
    bool intelligent = false;
    bool donothing = false;
    int32_t instmouse = 0;
    int32_t rightclick = 0;  // 1: a right click cycles the cursors with images; 2: it does not
    bool usewheel = false;
    int32_t wheelisup = 0;
    int32_t wheelisdown = 0;
    Array1<int32_t, kMaxCursors> animspeed;
    Array1<int32_t, kMaxCursors> ani_step;
    Array1<int32_t, kMaxCursors> ani_pos;
    Array1<int32_t, kMaxCursors> ani_count;
    Array1<TPoint, kMaxCursors> clickpoint;
    Array1<TPoint, kMaxCursors> itempoint;
};

}  // namespace qm
