#pragma once

#include <string>

#include "app/command_line.h"
#include "platform/message_box.h"
#include "platform/paths.h"

namespace qm {

struct Engine;

enum class StartupOutcome {
    Ready,      // folders prepared, files present, settings read
    SilentEnd,  // no game here: ends before any window, with one line on stderr
    Terminate,  // messages were shown; the engine ends without playing
};

struct StartupResult {
    StartupOutcome outcome = StartupOutcome::Ready;
    std::string reason;  // the stderr line of a silent end
};

// Removes from a game title the characters that cannot appear in a folder name:
// " * / : < > ? \ |. Everything else (also characters beyond ASCII) stays.
std::string stripTitle(const std::string& title);

// Prepares everything the engine needs before the game is read: the three
// folders, the game's identity from game.nfo, the instance marker, the saves
// folder, the required files and the player's settings.
StartupResult startUp(Engine& engine, const CommandLine& commandLine, const UserEnvironment& env,
                      MessageBoxes& boxes);

}  // namespace qm
