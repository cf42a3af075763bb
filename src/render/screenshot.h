#pragma once

#include <filesystem>

namespace qm {

struct Engine;

// Writes the picture the window shows, composed at the game's resolution, as a PNG file. False
// when the canvas keeps no pixels or the file cannot be written.
bool SaveScreenshot(Engine& engine, const std::filesystem::path& file);

}  // namespace qm
