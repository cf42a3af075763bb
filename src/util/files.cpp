/*
 * Empties a folder of its files without descending into sub-folders.
 */
#include "util/files.h"

#include <system_error>

namespace qm {
namespace fs = std::filesystem;

void deleteFilesIn(const fs::path& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from `ec`, so one file's failure does not end the loop.
        std::error_code ignored;
        if (it->is_directory(ignored)) continue;
        fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ignored);
        fs::remove(it->path(), ignored);
    }
}

}  // namespace qm
