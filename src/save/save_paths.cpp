/*
 * Maps slot numbers to save file paths and back. slotFileName holds the one naming rule, slotFile
 * adds the folder, and savedSlots applies the same rule to recognise files, so changing the format
 * also changes which files are listed.
 */
#include "save/save_paths.h"

#include <algorithm>
#include <system_error>

#include "platform/folders.h"
#include "save/stored_values.h"
#include "util/numbers.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSlotPrefix = "save.";

}  // namespace

std::string slotFileName(int slot) {
    if (slot < 0) return {};
    std::string digits = std::to_string(slot);
    return std::string(kSlotPrefix) + (slot < 10 ? "00" : "0") + digits;
}

fs::path slotFile(const Folders& folders, int slot) {
    // Tested first, because the general rule below would turn 99 into "save.099" in the saves
    // folder.
    if (slot == kRestartSlot) return folders.work / "restart.sav";
    if (slot < 0) return {};
    return savesFolder(folders) / slotFileName(slot);
}

std::vector<int> savedSlots(const Folders& folders) {
    std::vector<int> slots;
    std::error_code ec;
    for (fs::directory_iterator it(savesFolder(folders), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(ec) || !name.starts_with(kSlotPrefix)) continue;
        const std::string_view digits = std::string_view(name).substr(kSlotPrefix.size());
        const std::optional<int32_t> slot = parseWholeNumber(digits);
        // The name must survive the round trip: "save.7" parses as 7, but slot 7 is written
        // "save.007", so that file is skipped.
        if (slot && *slot >= 0 && digits.find_first_not_of("0123456789") == std::string::npos &&
            slotFileName(*slot) == name)
            slots.push_back(*slot);
    }
    std::sort(slots.begin(), slots.end());
    return slots;
}

}  // namespace qm
