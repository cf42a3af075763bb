#pragma once

#include <string_view>

#include "script/markers.h"

namespace qm {

struct Engine;

// The next command of a stream ("obj", "obo", "ob2", "ob3", "obf" + slot number, "cut", "mai"),
// leading blanks removed and at most 9999 characters, or the stream's end or a skip.
// `slot` names the cutscene stream's script (a slot number of the named scripts); the other
// streams ignore it.
//
// A command is read up to its ")" with "{" and "}" dropped, across line ends. When no complete
// command is left the stream ends: the action and enter/exit streams go back to column 1 (a
// trailing incomplete command is lost), the loop and function streams to line 1, column 1, the
// cutscene stops (Rcutmode.incutscene cleared) and the main stream stays where it is. A lone
// entry shorter than two characters (an empty block "{") ends the queue-like streams at once
// without being consumed.
//
// "c1(n)" sets SelfChar to n, "c2(...)" sets it to -1; both are returned as commands.
// Conditions are evaluated here. A true one is passed over and the next command returned; a
// false one skips what follows it, a "{ ... }" block (found through the brace index of the loop
// and main streams, else by counting) or the next statement (read with SkippingSingle set, so
// conditions and `timer` in it count as false and skip in turn), and gives a skip, or the end
// when the stream ended during the skip; SkipDone is then set. Chains of conditions
// are followed in a loop, not by recursion.
Fetched FetchCommand(Engine& engine, std::string_view stream, int slot = 0);
// The same, written into `out` so that its text buffer is reused.
void FetchCommandInto(Engine& engine, std::string_view stream, int slot, Fetched& out);
// The next command of the function in `slot` ("obf" + slot), into `out`.
void FetchFunctionCommandInto(Engine& engine, int slot, Fetched& out);

}  // namespace qm
