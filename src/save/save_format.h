#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "save/save_data.h"

namespace qm {

// The lines of a save file (UTF-8; the caller writes them in the game's code page with CR LF):
// the fixed header, then the tagged line groups in the writer's order.
std::vector<std::string> formatSave(const SaveGame& save);

struct SaveParse {
    std::optional<SaveGame> save;
    std::string error;  // what is wrong with the file, when `save` is empty
};

// Reads a whole save file (UTF-8 text). A file that ends in the middle of a line or of a line
// group, lacks one of the groups every save ends with, or holds a field that cannot be read is
// refused with the reason. Lines with unknown tags are skipped; "," is read as the decimal
// separator of reals as well as ".".
SaveParse parseSave(std::string_view text);

}  // namespace qm
