#pragma once

#include <memory>
#include <random>
#include <string>

#include "app/config.h"
#include "app/folders.h"
#include "app/window_geometry.h"
#include "data/archive.h"
#include "data/archive_selection.h"
#include "data/codepage.h"
#include "game/tick_state.h"
#include "input/console_log.h"
#include "input/device_input.h"
#include "input/interaction.h"
#include "input/text_input.h"
#include "platform/desktop.h"
#include "platform/local_clock.h"
#include "script/script_state.h"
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

    ScriptState script;
    TickState tick;
    DeviceInput input;
    Interaction interaction;
    TextInput textInput;
    WindowGeometry geometry;  // where the game shows inside the main window
    std::unique_ptr<Desktop> desktop = std::make_unique<HeadlessDesktop>();
    std::unique_ptr<LocalClock> localClock = std::make_unique<SystemLocalClock>();
};

}  // namespace qm
