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
    forEachDispatchedRow(engine, command.lower,
                         [&](const CommandRow& row) { row.handler(engine, command); });
}

}  // namespace qm
