/*
 * Extracts files through the archive object the whole engine shares, and builds the picture name
 * lists that say which ones are wanted. Callers collect names with addImageName or
 * addFrameImageNames and pass the list to extractImages.
 */
#include "game/loading/asset_extraction.h"

#include <algorithm>
#include <system_error>

#include "data/archive_selection.h"
#include "game/engine.h"
#include "world/media.h"
#include "world/object_def.h"

namespace qm {

void extractWholeArchive(Engine& engine, const std::filesystem::path& archive,
                         const std::filesystem::path& folder) {
    // The error code form keeps a folder that cannot be created from throwing.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    Archive& zip = engine.archive;
    zip.setArchive(archive);
    zip.setBaseFolder(folder);
    // The archive object is shared, so specs set by an earlier user must go before the catch-all
    // is added.
    zip.clearFileSpecs();
    zip.addFileSpec("*.*");
    zip.extract(engine.console);
}

void extractImages(Engine& engine, const std::vector<std::string>& names) {
    const Rmediaspeicher& images = engine.world.images;
    extractSelected(
        engine.archive, engine.folders.data / "gfx.dat", engine.folders.work, names,
        [&images](std::string_view name) { return ImageFileName(images, name); }, engine.console);
}

void addImageName(std::vector<std::string>& names, const std::string& name) {
    if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) return;
    names.push_back(name);
}

void addFrameImageNames(std::vector<std::string>& names, const Robj& def) {
    for (int state = 1; state <= kObjectStates; ++state) {
        // Frames count from 1; a state with none stored adds nothing.
        for (int f = 1; f <= def.frame.stored(state); ++f) {
            const Rframe& frame = def.frame.get(state, f);
            addImageName(names, frame.image1);
            addImageName(names, frame.image2);
        }
    }
}

}  // namespace qm
