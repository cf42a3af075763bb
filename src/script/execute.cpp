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
    Command command{text, lowerAscii(text), ArgText(text)};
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
