#pragma once

#include <filesystem>

namespace qm {

class Canvas;
struct Engine;
struct RenderState;

// Writes the picture the window shows, composed at the game's resolution, as a PNG file. False
// when the canvas keeps no pixels or the file cannot be written.
bool saveScreenshot(const Engine& engine, Canvas& canvas, const RenderState& state,
                    const std::filesystem::path& file);

}  // namespace qm
