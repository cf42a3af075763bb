#pragma once

#include "script/script_state.h"
#include "world/types.h"

namespace qm {

// Brace index tables: they let a false condition in the loop and main streams jump over its
// "{ ... }" block without counting braces.
//
// The lines are read as the streams read them: one continuous character sequence in which a
// "{" at (line, column) is paired with the "}" that closes it by depth counting over the whole
// sequence (across line ends). Entries hold real (line, column) positions for every list,
// including Loop1List and Loop2List: a loop list read by its stream is the same kind of line
// list as the main script (normally the one queued block on line 1; further queued blocks
// follow as lines 2, 3, ...), so its stream positions are looked up unchanged.
//
// The first 200 "{" are indexed in order, except a "{" in column 1 of a line (the leading brace
// of a queued block, which the reader drops). Every brace still counts for the depth, so an
// indexed pair is exactly what counting from its "{" finds; a "{" without a closing "}" keeps a
// zero close position and is treated as not indexed. All 200 entries are cleared first.
void buildBraceIndex(BraceIndex& index, const TStringList& lines);

// The entry of the "{" at `open`, when that brace is indexed with its closing "}"; else nullptr.
const BracePair* findIndexedBrace(const BraceIndex& index, StreamPos open);

}  // namespace qm
