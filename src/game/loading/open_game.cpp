#include "game/loading/open_game.h"

#include <system_error>

#include "game/engine.h"

namespace qm {

OpenedGame openGameArchive(Engine& engine) {
    Archive& archive = engine.archive;
    archive.setOverwrite(true);
    OpenedGame result;
    result.opened = archive.setArchive(engine.folders.data / "game.dat");
    archive.setBaseFolder(engine.folders.work);
    archive.clearFileSpecs();
    archive.addFileSpec("*.*");
    archive.extract(engine.console);

    for (const auto& name : archive.members()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(engine.folders.work / name, ec))
            result.members.push_back(name);
    }
    return result;
}

}  // namespace qm
