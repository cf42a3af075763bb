#pragma once

#include <filesystem>
#include <string>

#include "authoring/game_spec.h"

namespace qm::authoring {

// Reads a walkmap from a black-and-white PNG mask: light pixels are free, dark or transparent
// pixels blocked. A mask exactly the size of the grid (96 x 48, or 192 x 96 for a fine map)
// gives one pixel per cell; any other mask is taken in room pixels, each cell sampled at its
// centre, and cells beyond the mask are blocked. Returns an error text, empty on success.
std::string readWalkmapMask(const std::string& pngBytes, bool fine, int gameHeight,
                            Walkmap& walkmap);

}  // namespace qm::authoring
