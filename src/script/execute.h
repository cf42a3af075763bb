#pragma once

#include <string>
#include <string_view>

namespace qm {

struct Engine;

// Runs one command text at once. Unknown names and the stream markers do nothing.
void ExecuteCommand(Engine& engine, std::string_view text);

// Runs a command of the tick outside the script streams (idle animation, deferred command, frame
// script) in the action context.
void runInActionContext(Engine& engine, const std::string& text);

}  // namespace qm
