#pragma once

#include <string_view>

#include "world/types.h"

namespace qm {

struct Engine;

// Finds the first block of `script` whose header (keyword "on", "row" or "level") names
// `event`, and stores its text as the probe text (store mode) or queues it (loop1, loop2,
// enter/exit or action queue by event name). No match changes nothing.
void FindBlock(Engine& engine, const TStringList& script, std::string_view event, bool store,
               std::string_view keyword);

}  // namespace qm
