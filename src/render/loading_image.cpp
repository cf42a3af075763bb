/*
 * Probes the folder for each fixed name without stopping at the first hit.
 */
#include "render/loading_image.h"

#include <system_error>

namespace qm {

std::optional<std::filesystem::path> findLoadingImage(const std::filesystem::path& dataFolder) {
    std::optional<std::filesystem::path> found;
    for (const char* name : {"loading.bmp", "loading.gif", "loading.jpg", "loading.png"}) {
        // With an error_code, a missing folder or failed lookup counts as no file instead of
        // throwing.
        std::error_code ec;
        const std::filesystem::path file = dataFolder / name;
        if (std::filesystem::is_regular_file(file, ec)) found = file;
    }
    return found;
}

}  // namespace qm
