#include "script/execute.h"

#include "game/engine.h"
#include "script/args.h"
#include "script/command_table.h"
#include "script/markers.h"
#include "util/text.h"

namespace qm {

void ExecuteCommand(Engine& engine, std::string_view text) {
    if (isMarker(text)) return;
    Command command{text, lowerAscii(text), ArgText(text)};
    for (const CommandRow& row : commandTable()) {
        if (!command.lower.starts_with(row.name)) continue;
        if (row.flow == DispatchFlow::Stop) {
            row.handler(engine, command);
            return;
        }
        if (row.accepts && !row.accepts(engine, command.lower)) continue;
        row.handler(engine, command);
        if (row.flow == DispatchFlow::End) return;
    }
}

}  // namespace qm
