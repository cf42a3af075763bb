/*
 * Deletes the engine's running marker and its extracted files, ignoring the errors of its own
 * removals.
 */
#include "platform/folder_cleanup.h"

#include <system_error>

#include "util/files.h"

namespace qm {
namespace fs = std::filesystem;

void removeRunningMarker(const Folders& folders) {
    std::error_code ec;
    if (!folders.marker.empty()) fs::remove(folders.marker / "ichlaufe.txt", ec);
}

void clearWorkFolder(const fs::path& work) {
    std::error_code ec;
    if (work.empty() || !fs::is_directory(work, ec)) return;
    deleteFilesIn(work);
    for (const char* sub : {"fonts", "music", "ani"}) {
        deleteFilesIn(work / sub);
        fs::remove(work / sub, ec);
    }
    // Removes only an empty folder, so any leftover file or other sub-folder keeps it.
    fs::remove(work, ec);
}

}  // namespace qm
