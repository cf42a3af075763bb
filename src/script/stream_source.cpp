/*
 * Turns a stream selector, or a function slot number, into a description of where that stream's
 * commands and reading position live. Nothing is copied: both builders fill the result with
 * pointers into the engine's script state and tables. A selector that finds nothing yields a
 * default StreamSource, so callers must check the kind before using the pointers.
 */
#include "script/stream_source.h"

#include <charconv>

#include "game/engine.h"

namespace qm {

namespace {

// `lines` and `queue` are the same list, once for reading and once for consuming entries.
StreamSource queueSource(StreamKind kind, TStringList& queue, int32_t& column) {
    StreamSource s;
    s.kind = kind;
    s.lines = &queue;
    s.queue = &queue;
    s.column = &column;
    return s;
}

StreamSource lineSource(StreamKind kind, const TStringList& lines, StreamPos& position,
                        const BraceIndex* braces = nullptr) {
    StreamSource s;
    s.kind = kind;
    s.lines = &lines;
    s.position = &position;
    s.braces = braces;
    return s;
}

}  // namespace

StreamSource resolveStream(Engine& engine, std::string_view selector, int slot) {
    ScriptState& st = engine.script;
    if (selector == "obj") return queueSource(StreamKind::Action, st.ActionQueue, st.actionColumn);
    if (selector == "obo") {
        return queueSource(StreamKind::EnterExit, st.EnterExitQueue, st.enterExitColumn);
    }
    if (selector == "ob2") {
        return lineSource(StreamKind::Loop1, st.Loop1List, st.loop1Pos, &st.Loop1Braces);
    }
    if (selector == "ob3") {
        return lineSource(StreamKind::Loop2, st.Loop2List, st.loop2Pos, &st.Loop2Braces);
    }
    if (selector == "cut") {
        // The slot picks the script only; the reading position is the single one in `cutmode`,
        // whichever slot is asked for.
        const Rcutscene& scene = engine.world.cutscenes.get(slot);
        return lineSource(StreamKind::Cutscene, scene.skript, st.cutmode.position);
    }
    if (selector == "mai") {
        const Rcutscene* main = engine.world.cutscenes.stored(engine.world.globals.mainScriptIndex);
        if (!main) return {};
        return lineSource(StreamKind::Main, main->skript, st.mainPos, &st.MainBraces);
    }
    if (selector.starts_with("obf")) {
        std::string_view digits = selector.substr(3);
        int n = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The whole rest must be a number: "obf12" gives slot 12, while "obf" and "obf1x" give no
        // stream.
        if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return {};
        return functionStream(engine, n);
    }
    return {};
}

StreamSource functionStream(Engine& engine, int slot) {
    Rfunction* fn = engine.script.functions.at(slot);
    if (!fn) return {};
    return lineSource(StreamKind::Function, fn->scriptpart, fn->position);
}

}  // namespace qm
