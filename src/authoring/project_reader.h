#pragma once

// Reads a pack-tool project (docs/project-format.md) into a game description: game.toml,
// the element files under rooms/, objects/, looks/, characters/ and items/ with their
// scripts, the named scripts under scripts/, the media folders, fonts and languages.

#include <filesystem>
#include <vector>

#include "authoring/game_spec.h"
#include "authoring/project_error.h"

namespace qm::authoring {

// Throws ProjectError naming the file, the line and what was expected on the first fault.
// Fonts given as TrueType files are rendered here (font_render.h). `mediaDirs` are further
// folders with images/, sounds/, voices/, music/ and films/ (media made at build time, say),
// read after the project's own.
GameSpec readProject(const std::filesystem::path& projectDir,
                     const std::vector<std::filesystem::path>& mediaDirs = {});

}  // namespace qm::authoring
