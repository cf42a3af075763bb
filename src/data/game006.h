#pragma once

#include <vector>

#include "data/block_file.h"
#include "data/game_file_reader.h"
#include "world/world.h"

namespace qm {

// Reads game.006, the sound lists: the body of each "//Room", "//Cutscene", "//Item",
// "//Character" and "//Object obj;room" block is appended to the element's exlist. Line 1 is the
// first header. Named scripts are looked up among the existing ones (none is created); a block
// whose header names nothing, or an unknown header, is skipped. Empty lines are left out; the
// lists are not comment-filtered.
void readGame006(GameFileReader& reader, World& world);

class ElementLookups;
// The same with the lookups game.003 used: the element names have not changed since.
void readGame006(GameFileReader& reader, World& world, ElementLookups& lookups);

// The same in two steps, as for game.003: the file cut into blocks, then the blocks put into the
// world. `reader` must outlive the BlockFile.
BlockFile splitGame006(GameFileReader& reader);
void readGame006(BlockFile& file, World& world, ElementLookups& lookups);

// The list a block names, found ahead: null when it names nothing. A "//Cutscene" block is
// left to be found when it is put in, since game.003 makes the named scripts.
struct SoundList {
    TStringList* list = nullptr;
    bool cutscene = false;
};
// The lists of every block of `file`, in order. It reads only the names of rooms, room objects,
// items and characters, and never the named scripts, so it may run on another thread (with
// lookups of its own) while game.003 is put into the world, which changes none of those.
std::vector<SoundList> findSoundLists(BlockFile& file, World& world, ElementLookups& lookups);
// The last step with the lists found ahead (`found` runs parallel to file.blocks()).
void readGame006(BlockFile& file, World& world, ElementLookups& lookups,
                 const std::vector<SoundList>& found);

}  // namespace qm
