#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct Engine;

// The six game files, game.001 to game.006.
inline constexpr std::array<const char*, 6> kGameFiles = {"game.001", "game.002", "game.003",
                                                          "game.004", "game.005", "game.006"};

// The position of a member name in kGameFiles (letters compared case-insensitively, as the
// archive selects members by name), or -1.
int gameFileIndex(std::string_view memberName);

struct OpenedGame {
    bool opened = false;  // false: game.dat is no readable archive
    // The members game.dat gave: the game files read into memory and any other member, which
    // is in the work folder.
    std::vector<std::string> members;
    // The bytes of game.001 to game.006 as game.dat holds them; empty when missing or unreadable.
    std::array<std::optional<std::string>, kGameFiles.size()> files;
};

// The first step of loading: reads the game files of data/game.dat into memory (they never
// touch the disk) and extracts any other member into the work folder, replacing older copies.
// game.dat itself carries no password.
OpenedGame openGameArchive(Engine& engine);

// The message for a game.dat that cannot be opened.
inline constexpr const char* kDamagedGameDat =
    "data\\game.dat could not be opened: the file is damaged or not a game archive.";

}  // namespace qm
