#pragma once

#include "data/block_file.h"
#include "data/game_file_reader.h"
#include "data/load_counts.h"
#include "world/world.h"

namespace qm {

// Reads game.003, the scripts: attaches the "//Room", "//Item", "//Character" (by character
// name), "//Object obj;room" and "//Walkmap" blocks to their elements and makes a named script
// of every "//Cutscene" block, in file order from slot 1 (blocks beyond the table limit are
// skipped). Lines 1 and 2 are not used. Blocks whose header names nothing, and unknown headers,
// are skipped. Every list that got lines is then passed through StripComments.
// counts.scripts receives the number of named scripts stored. A malformed cell number in a
// walkmap header throws GameFileError.
void readGame003(GameFileReader& reader, World& world, LoadCounts& counts);

class ElementLookups;
// The same with lookups that the caller keeps for game.006 (game.003 renames no element).
void readGame003(GameFileReader& reader, World& world, LoadCounts& counts, ElementLookups& lookups);

// The same in two steps: the file cut into blocks (which needs no world, so it may run on
// another thread), then the blocks put into the world, their lines moved out of `file`.
// `reader` must outlive the BlockFile.
BlockFile splitGame003(GameFileReader& reader);
void readGame003(BlockFile& file, World& world, LoadCounts& counts, ElementLookups& lookups);

}  // namespace qm
