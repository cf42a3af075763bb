/*
 * Replaces a game folder by renames: the new content is built in a hidden sibling folder, and an
 * existing target is set aside under another sibling name until the new one has taken its place.
 * The target is checked before any writing, and a project is read completely before the target is
 * looked at.
 */
#include "authoring/pack.h"

#include <unistd.h>

#include <stdexcept>
#include <system_error>

#include "authoring/game_writer.h"
#include "authoring/project_reader.h"

namespace qm::authoring {

namespace fs = std::filesystem;

namespace {

// A folder that may be replaced: missing, empty, or holding only a folder `data`.
void checkReplaceable(const fs::path& outDir) {
    std::error_code error;
    if (!fs::exists(outDir, error)) return;
    if (!fs::is_directory(outDir)) {
        throw std::runtime_error(outDir.string() + ": exists and is not a folder");
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(outDir)) {
        if (entry.path().filename() != "data" || !entry.is_directory()) {
            throw std::runtime_error(outDir.string() + ": holds other things than a folder data (" +
                                     entry.path().filename().string() +
                                     "); give an empty or new folder");
        }
    }
}

// A sibling of `outDir` that does not exist yet.
fs::path siblingPath(const fs::path& outDir, const std::string& tag) {
    // A bare name such as game has an empty parent, so the current folder stands in. For
    // build/game, tag new and process 4711 the candidates are build/.game.new-4711, then
    // build/.game.new-4711-1.
    const fs::path parent = outDir.parent_path().empty() ? fs::path(".") : outDir.parent_path();
    const std::string base = "." + outDir.filename().string() + "." + tag + "-" +
                             std::to_string(static_cast<long>(::getpid()));
    for (int i = 0;; ++i) {
        fs::path candidate = parent / (base + (i == 0 ? "" : "-" + std::to_string(i)));
        if (!fs::exists(candidate)) return candidate;
    }
}

}  // namespace

void writeGameAtomically(const GameSpec& gameDesc, const fs::path& outDirIn) {
    // A trailing slash, as in build/game/, leaves no file name for siblingPath to build on;
    // parent_path turns it into build/game.
    const fs::path outDir = outDirIn.has_filename() ? outDirIn : outDirIn.parent_path();
    checkReplaceable(outDir);
    const fs::path temporary = siblingPath(outDir, "new");
    try {
        fs::create_directories(temporary);
        writeGameFolder(gameDesc, temporary / "data");
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(temporary, ignored);
        throw;
    }
    if (!fs::exists(outDir)) {
        fs::rename(temporary, outDir);
        return;
    }
    // Swap the old folder out, the new one in, then drop the old one.
    const fs::path old = siblingPath(outDir, "old");
    fs::rename(outDir, old);
    try {
        fs::rename(temporary, outDir);
    } catch (...) {
        std::error_code ignored;
        // Puts the old folder back; the error code keeps a second failure from replacing the
        // exception rethrown below.
        fs::rename(old, outDir, ignored);
        fs::remove_all(temporary, ignored);
        throw;
    }
    // The new game is already in place, so an old folder that cannot be deleted is no failure and
    // may stay behind.
    std::error_code ignored;
    fs::remove_all(old, ignored);
}

GameSpec packProject(const fs::path& projectDir, const fs::path& outDir,
                     const std::vector<fs::path>& mediaDirs) {
    GameSpec gameDesc = readProject(projectDir, mediaDirs);
    writeGameAtomically(gameDesc, outDir);
    return gameDesc;
}

}  // namespace qm::authoring
