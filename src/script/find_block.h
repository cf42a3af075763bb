#pragma once

#include <string_view>

#include "world/types.h"

namespace qm {

struct Engine;

// Finds the first block of `script` whose header (keyword "on", "row" or "level") names
// `event`, and stores its text as the probe text (store mode) or queues it (loop1, loop2,
// enter/exit or action queue by event name). No match changes nothing.
//
// The script is read as one character sequence. A header starts wherever the keyword ends the
// text read so far (in any case) unless "goto" stands right before it, and runs to the next
// ")". Its first ";" field (for "on" also the second) must equal `event`; for "row" the first
// character of field 1 must, and the row header's argument text goes to RowArgs. The block is
// the next "{ ... }" (stored without its closing brace) or the next single command up to ")";
// a piece that begins with "if" also takes the piece after it. Queuing a loop block rebuilds
// that loop's brace index. Runs in one pass over the script.
void FindBlock(Engine& engine, const TStringList& script, std::string_view event, bool store,
               std::string_view keyword);

}  // namespace qm
