/*
 * Runs a command text by passing it, with its lower-cased copy and argument text, to the handlers
 * of the table rows that match. The texts live in ScriptState buffers, one set per nesting depth,
 * so a command run from inside a handler does not overwrite its caller's.
 */
#include "script/execute.h"

#include "game/engine.h"
#include "script/command_table.h"
#include "script/markers.h"
#include "util/args.h"
#include "util/text.h"

namespace qm {

void ExecuteCommand(Engine& engine, std::string_view text) {
    // Once the game is closing (quit), no script runs another command.
    if (isMarker(text) || engine.tick.closeRequested) return;
    ScriptState& s = engine.script;
    if (s.commandTexts.size() <= s.commandDepth) s.commandTexts.emplace_back();
    ScriptState::CommandTexts& own = s.commandTexts[s.commandDepth];
    own.text.assign(text);
    lowerAsciiInto(text, own.lower);
    // Lowers the depth again on leaving the function, even by an exception.
    struct Nesting {
        std::size_t& depth;
        explicit Nesting(std::size_t& d) : depth(d) { ++depth; }
        ~Nesting() { --depth; }
    } nesting(s.commandDepth);
    // Holds views into this depth's buffers, which must stay unchanged until the handlers return.
    const Command command{own.text, own.lower, ArgTextView(own.text)};
    forEachDispatchedRow(engine, command.lower,
                         [&](const CommandRow& row) { row.handler(engine, command); });
}

void runInActionContext(Engine& engine, const std::string& text) {
    ScriptState& s = engine.script;
    const RunContext saved = s.runContext;
    s.runContext = RunContext::Action;
    ExecuteCommand(engine, text);
    s.runContext = saved;
}

}  // namespace qm
