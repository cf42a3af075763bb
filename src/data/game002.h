#pragma once

#include <string_view>

#include "data/game_file_reader.h"
#include "data/load_counts.h"
#include "util/codepage.h"
#include "world/world.h"

namespace qm {

// What the reader of game.002 needs from the game's other settings.
struct Game002Options {
    int gameWidth = 0;              // GameWidth: room centring (wx) and the default item spacing
    bool widescreen = false;        // rooms narrower than the screen are centred
    bool verbCoinOn = false;        // game.001: the verb coin can be opened
    bool coinOnRightClick = false;  // game.001: a right click opens the verb coin
    // Code page the file was read in: the character it has at code 175 stands for ";" in
    // item images and frame script lines.
    std::string_view codepage = kDefaultCodepage;
};

// Reads game.002 (the mouse cursors, items, object definitions, looks, characters and rooms
// with their walkmaps, FX shapes and room objects) into `world`, which should be fresh.
// Elements beyond a table's limit are read over and dropped. Walkmap cells of characters are
// taken with the cell size of world.globals.GameHeight. `counts` gets the number of elements
// stored per table. Throws GameFileError where a number or boolean cannot be read.
void readGame002(GameFileReader& reader, World& world, LoadCounts& counts,
                 const Game002Options& options);

}  // namespace qm
