#pragma once

#include <memory>

#include "util/safe_file.h"

namespace qm {

struct Engine;
struct SaveGame;

// Saves the play state into a slot (99 is the restart point). The file is replaced safely: an
// interrupted save leaves the slot's previous file whole. After writing, an open subroom is
// left and the menus are closed. `probe` lets tests interrupt the write.
void savegame(Engine& engine, int slot, const SafeWriteProbe& probe = {});

// The slot's file read and checked whole; nullptr when there is nothing to load (a damaged file
// also leaves a console line).
std::shared_ptr<const SaveGame> readSaveSlot(Engine& engine, int slot);

// After a save or a load: an open subroom is left and the menus are closed.
void closeOverlays(Engine& engine);

}  // namespace qm
