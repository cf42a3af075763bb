#include "data/game006.h"

#include <string_view>
#include <vector>

#include "data/game003_blocks.h"

namespace qm {

namespace {

bool namesCutscene(std::string_view header) {
    return header.starts_with("//Cutscene ");
}

// The sound list a header names, or null.
TStringList* soundList(std::string_view header, World& world, ElementLookups& lookups) {
    if (header.starts_with("//Room ")) {
        const int room = lookups.roomFirst(header.substr(7));
        return room > 0 ? &world.rooms.at(room)->exlist : nullptr;
    }
    if (namesCutscene(header)) {
        const int script = lookups.cutscene(header.substr(11));
        return script > 0 ? &world.cutscenes.at(script)->exlist : nullptr;
    }
    if (header.starts_with("//Item ")) {
        const int item = lookups.item(header.substr(7));
        return item > 0 ? &world.items.at(item)->exlist : nullptr;
    }
    if (header.starts_with("//Character ")) {
        const int character = lookups.character(header.substr(12));
        return character > 0 ? &world.chars.at(character)->exlist : nullptr;
    }
    if (header.starts_with("//Object ")) {
        Rroomobj* object = findObjectOfHeader(header, world, lookups);
        return object ? &object->exlist : nullptr;
    }
    return nullptr;
}

}  // namespace

void readGame006(GameFileReader& reader, World& world) {
    ElementLookups lookups(world);
    readGame006(reader, world, lookups);
}

void readGame006(GameFileReader& reader, World& world, ElementLookups& lookups) {
    BlockFile file = splitGame006(reader);
    readGame006(file, world, lookups);
}

BlockFile splitGame006(GameFileReader& reader) {
    return BlockFile(reader, 0);
}

void readGame006(BlockFile& file, World& world, ElementLookups& lookups) {
    readGame006(file, world, lookups, findSoundLists(file, world, lookups));
}

std::vector<SoundList> findSoundLists(BlockFile& file, World& world, ElementLookups& lookups) {
    std::vector<SoundList> found(file.blocks().size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::string_view header = file.blocks()[i].header;
        if (namesCutscene(header)) {
            found[i].cutscene = true;
        } else {
            found[i].list = soundList(header, world, lookups);
        }
    }
    return found;
}

void readGame006(BlockFile& file, World& world, ElementLookups& lookups,
                 const std::vector<SoundList>& found) {
    for (std::size_t i = 0; i < file.blocks().size(); ++i) {
        FileBlock& block = file.blocks()[i];
        TStringList* list = i < found.size() && !found[i].cutscene
                                ? found[i].list
                                : soundList(block.header, world, lookups);
        appendBody(list, block.body);
    }
}

}  // namespace qm
