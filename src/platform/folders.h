#pragma once

#include <filesystem>
#include <string>

namespace qm {

// The folders the engine works in.
struct Folders {
    std::filesystem::path exe;     // ExeFolder: holds `data`, "updatescript.txt", "twowhales"
    std::filesystem::path data;    // exe / "data"
    std::filesystem::path user;    // UserFolder: config.cfg and saves
    std::filesystem::path work;    // WorkFolder: everything extracted from the archives
    std::filesystem::path marker;  // holds the marker file of a running engine
    std::filesystem::path locks;   // private folder of the instance locks; empty: none
};

// What game.nfo says about the game beyond the world's GameTitle, GameWidth and GameHeight.
struct GameIdentity {
    std::string caption;  // line 1 as written: the window title
    bool widescreen = false;
};

}  // namespace qm
