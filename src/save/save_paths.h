#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qm {

struct Folders;

// The slot of the restart point: "restart.sav" in the work folder.
inline constexpr int kRestartSlot = 99;

// The file name of a save slot: "save." and the number with leading zeros to three digits
// ("save.007", "save.012"; slot 100 gives "save.0100"). Slots below 0 have no file: empty.
std::string slotFileName(int slot);

// Where a slot lives: the restart point in the work folder, every other slot in the saves
// folder. Empty for a slot below 0.
std::filesystem::path slotFile(const Folders& folders, int slot);

// The numbers of the slots that have a file in the saves folder, ascending.
std::vector<int> savedSlots(const Folders& folders);

}  // namespace qm
