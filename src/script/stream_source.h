#pragma once

#include <string_view>

#include "script/script_state.h"
#include "world/types.h"

namespace qm {

struct Engine;

enum class StreamKind { None, Action, EnterExit, Loop1, Loop2, Function, Cutscene, Main };

// Where a command stream reads from: its lines, where its reading position is kept and, for the
// loop and main streams, its brace index. The pointers refer into the engine and stay valid
// while the engine's queues and tables are not resized.
struct StreamSource {
    StreamKind kind = StreamKind::None;
    const TStringList* lines = nullptr;  // nullptr: the selector names no source
    TStringList* queue = nullptr;        // action and enter/exit streams: consumed from entry 1
    int32_t* column = nullptr;           // action and enter/exit streams: column within entry 1
    StreamPos* position = nullptr;       // every other stream
    const BraceIndex* braces = nullptr;  // loop and main streams
};

// Resolves a selector: "obj", "obo", "ob2", "ob3", "obf" + function slot 1..100, "cut" (the
// script of cutscene slot `slot`), "mai" (the main script, when the game has one). An unknown
// selector, a function slot outside 1..100 or a missing main script give kind None.
StreamSource resolveStream(Engine& engine, std::string_view selector, int slot);
// The stream of function slot `slot` (kind None outside 1..100).
StreamSource functionStream(Engine& engine, int slot);

}  // namespace qm
