#pragma once

#include <string>

namespace qm {

struct Engine;

// Loads a slot; `function`, when not empty, is started after the slot has been loaded. The
// whole file is read and checked first: a missing slot does nothing, an unreadable one is
// refused with a console line and changes nothing. While a room is shown, the screen fades out
// first and the slot is applied when the fade has ended (loadgame(engine, -1)).
void loadgame(Engine& engine, int slot, const std::string& function = {});

// The built-in menu's load: the restart point at once (so that whatever the slot does not name
// is back at its start), then the slot as loadgame loads it, with its fade.
void loadThroughRestartPoint(Engine& engine, int slot);

}  // namespace qm
