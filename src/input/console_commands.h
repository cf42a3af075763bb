#pragma once

#include <string_view>

namespace qm {

struct Engine;

// Runs a line entered in the developer console (already trimmed). The inspection commands
// "room", "object", "character"/"char", "functions", "variables", "textouts" and "fpsgraph"
// answer in the console log; "timer" does nothing; anything else runs as a script command.
// The line is logged (after the command ran), except for "fpsgraph" and "timer".
void runConsoleLine(Engine& engine, std::string_view line);

}  // namespace qm
