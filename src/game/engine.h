#pragma once

#include <random>
#include <string>

#include "app/config.h"
#include "app/folders.h"
#include "data/archive.h"
#include "data/archive_selection.h"
#include "data/codepage.h"
#include "input/console_log.h"
#include "world/world.h"

namespace qm {

// The one object that owns all state of a running game. A test makes a fresh
// engine, loads a game into it, runs ticks and looks at the state.
struct Engine {
    std::mt19937 random;
    bool developerMode = false;
    // Set when the game was made for another engine version: the window may
    // then close although the game never reached "ingame".
    bool refused = false;
    std::string codepage{kDefaultCodepage};  // of the game's text files
    Folders folders;
    GameIdentity game;
    DisplaySettings display;
    ConsoleLog console;
    World world;
    Archive archive;
    ExtractedSounds extractedSounds;
};

}  // namespace qm
