#pragma once

#include <string_view>

namespace qm {

struct Engine;

// The name every recently-set cache entry holds before any number variable is set.
inline constexpr std::string_view kUnsetRecentName = "-------------------------";
static_assert(kUnsetRecentName.size() == 25);

// Puts the runtime state into its state at game start, after the game files are read: script
// queues, streams, function and timer slots, the cutscene (the start cutscene, from its first
// line), number variables and groups, the text scene, the screen state and focus. Each
// character gets the walkmap cell under its position (with its room's cell size) and its
// look's zoom; the main script is looked up and its braces indexed; a menu room that names no
// room is switched off; the start cutscene's sounds are extracted.
void resetRuntimeState(Engine& engine);

}  // namespace qm
