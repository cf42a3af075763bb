#pragma once

#include <string>

#include "util/safe_file.h"

namespace qm {

struct Engine;

// Saves the play state into a slot (99 is the restart point). The file is replaced safely: an
// interrupted save leaves the slot's previous file whole. After writing, an open subroom is
// left and the menus are closed. `probe` lets tests interrupt the write.
void savegame(Engine& engine, int slot, const SafeWriteProbe& probe = {});

// Loads a slot; `function`, when not empty, is started after the slot has been loaded. The
// whole file is read and checked first: a missing slot does nothing, an unreadable one is
// refused with a console line and changes nothing. While a room is shown, the screen fades out
// first and the slot is applied when the fade has ended (loadgame(engine, -1)).
void loadgame(Engine& engine, int slot, const std::string& function = {});

}  // namespace qm
