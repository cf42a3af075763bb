#pragma once

#include <filesystem>
#include <string>

namespace qm {

struct GameIdentity;
struct WorldGlobals;

struct NfoResult {
    bool found = false;
    std::string error;  // set when game.nfo exists but is unusable
};

// Reads game.nfo: the caption on line 1, then the game's height and width in pixels. Not found
// when the file does not exist; an error naming the line when a size is not a positive number.
NfoResult readGameNfo(const std::filesystem::path& file, GameIdentity& game,
                      WorldGlobals& globals);

}  // namespace qm
