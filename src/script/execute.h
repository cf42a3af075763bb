#pragma once

#include <string_view>

namespace qm {

struct Engine;

// Runs one command text at once. Unknown names and the stream markers do nothing.
void ExecuteCommand(Engine& engine, std::string_view text);

}  // namespace qm
