#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "world/types.h"

namespace qm {

struct Engine;

// A block found by FindBlock: its text and its header's argument text.
struct FoundBlock {
    std::string block;  // empty when the header has no block after it
    std::string args;   // e.g. "21; Bye" for "row (21; Bye)"
};

// Finds the first block of `script` whose header (keyword "on", "row" or "level") names
// `event`; nothing when no header does.
//
// The script is read as one character sequence. A header starts wherever the keyword ends the
// text read so far (in any case) unless "goto" stands right before it, and runs to the next
// ")". Its first ";" field (for "on" also the second) must equal `event`; for "row" the first
// character of field 1 must. The block is the next "{ ... }" (without its closing brace) or the
// next single command up to ")"; a piece that begins with "if" also takes the piece after it.
// Runs in one pass over the script.
std::optional<FoundBlock> FindBlock(const TStringList& script, std::string_view event,
                                    std::string_view keyword);

// Queues a found block by its event name: the loop1 or loop2 list (rebuilding that loop's
// brace index), the enter/exit queue, else the action queue. An empty block is not queued.
void queueBlock(Engine& engine, std::string_view event, std::string block);

// The block of `event` found with keyword "on"; empty when there is none.
std::string findEventBlock(const TStringList& script, std::string_view event);

// The block of `event` found with keyword "on", queued.
void queueEventBlock(Engine& engine, const TStringList& script, std::string_view event);

}  // namespace qm
