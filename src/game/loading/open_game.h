#pragma once

#include <string>
#include <vector>

namespace qm {

struct Engine;

struct OpenedGame {
    bool opened = false;               // false: game.dat is no readable archive
    std::vector<std::string> members;  // the members now in the work folder
};

// The first step of loading: extracts every member of data/game.dat into the
// work folder, replacing older copies. game.dat itself carries no password.
OpenedGame openGameArchive(Engine& engine);

// The message for a game.dat that cannot be opened.
inline constexpr const char* kDamagedGameDat =
    "data\\game.dat could not be opened: the file is damaged or not a game archive.";

}  // namespace qm
