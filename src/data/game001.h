#pragma once

#include <cstdint>
#include <string_view>

#include "data/game_file_reader.h"
#include "util/console_log.h"
#include "world/world.h"

namespace qm {

// Shown when a game header has a format version this engine cannot run.
inline constexpr std::string_view kRefusalMessage =
    "This game was created with an older version of Pixmire and cannot be run with this version "
    "of the engine. Please re-create the game with the latest version of Pixmire.";

enum class HeaderResult { Loaded, Refused };

// Reads the game header (game.001) from its first line: the format version, the game fonts,
// the interface settings, the sound effect presets, the action words, the initial boolean
// variables, the interface commands and the four media lists. world.globals.GameWidth and
// GameHeight must be set before. A wrong version returns Refused with only the first line
// read and nothing stored. Throws GameFileError for text that is not a number where one is
// expected.
HeaderResult readGame001(GameFileReader& in, World& world, ConsoleLog& log);

// A colour of the game files (red in the low byte) in drawing order: the lowest and the
// third-lowest byte swapped, everything above 24 bits cleared.
uint32_t exchangeRedBlue(int32_t colour);

}  // namespace qm
