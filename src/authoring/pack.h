#pragma once

#include <filesystem>
#include <vector>

#include "authoring/game_spec.h"

namespace qm::authoring {

// Builds the game folder OUT_DIR/data from a project. The project is read and checked whole
// first (a ProjectError names the fault); the folder is then written beside OUT_DIR and
// renamed into place, so OUT_DIR is never left half written. An existing OUT_DIR is replaced
// only when it holds nothing but a folder `data`; otherwise std::runtime_error is thrown before
// anything is written. `mediaDirs` as for readProject. Returns the game description that was
// written.
GameSpec packProject(const std::filesystem::path& projectDir, const std::filesystem::path& outDir,
                     const std::vector<std::filesystem::path>& mediaDirs = {});

// Writes a game description into OUT_DIR/data the same way.
void writeGameAtomically(const GameSpec& gameDesc, const std::filesystem::path& outDir);

}  // namespace qm::authoring
