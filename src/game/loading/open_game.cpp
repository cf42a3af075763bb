/*
 * Opens game.dat and splits its members by name: the six game files go into memory, the rest into
 * the work folder. Afterwards it lists the members that really arrived.
 */
#include "game/loading/open_game.h"

#include <system_error>

#include "data/archive_names.h"
#include "game/engine.h"

namespace qm {

int gameFileIndex(std::string_view memberName) {
    for (std::size_t k = 0; k < kGameFiles.size(); ++k) {
        // "GAME.003" matches the third entry and gives 2.
        if (fileSpecMatches(kGameFiles[k], memberName)) return static_cast<int>(k);
    }
    return -1;
}

OpenedGame openGameArchive(Engine& engine) {
    Archive& archive = engine.archive;
    archive.setOverwrite(true);
    OpenedGame result;
    result.opened = archive.setArchive(engine.folders.data / "game.dat");
    archive.setBaseFolder(engine.folders.work);
    archive.clearFileSpecs();
    archive.addFileSpec("*.*");
    archive.extract(engine.console,
                    [&result](std::string_view name) -> std::optional<std::string>* {
                        // A returned slot receives the member's bytes; nullptr leaves the member
                        // to be written to the work folder.
                        const int k = gameFileIndex(name);
                        return k < 0 ? nullptr : &result.files[static_cast<std::size_t>(k)];
                    });

    for (const auto& name : archive.members()) {
        const int k = gameFileIndex(name);
        std::error_code ec;
        // A game file counts when its slot was filled, another member when its file is on disk.
        const bool gave = k >= 0 ? result.files[static_cast<std::size_t>(k)].has_value()
                                 : std::filesystem::is_regular_file(engine.folders.work / name, ec);
        if (gave) result.members.push_back(name);
    }
    return result;
}

}  // namespace qm
