#pragma once

#include "script/script_state.h"
#include "world/types.h"

namespace qm {

// Indexes the first 200 "{" of a script (not those in column 1 of a line) with the position of
// their matching "}". The loop lists are indexed as their one text (line 1).
void buildBraceIndex(BraceIndex& index, const TStringList& lines);

// The "}" matching the "{" at `open`, when indexed.
const BracePair* findIndexedBrace(const BraceIndex& index, StreamPos open);

}  // namespace qm
