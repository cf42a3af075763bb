#pragma once

#include <string>

namespace qm {

struct Engine;

// Prepares a new render device: the system font from data/font.png and data/font.xml, the
// game's loading picture, the circle transition's hole picture and every render target. False
// when the system font cannot be had.
bool createRenderResources(Engine& engine);

// The message shown when no render device can be had.
std::string renderDeviceError(const std::string& technology);

}  // namespace qm
