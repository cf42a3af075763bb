#include "data/game003.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "data/game003_blocks.h"
#include "util/strip_comments.h"

namespace qm {

namespace {

// The script list of a walkmap cell named by a "//Walkmap" header, given a new, empty list;
// null when the room or the cell does not exist. Two forms: "//Walkmap #" with column and row
// in three digits each and the room name from character 18, else column and row in two digits
// each and the name from character 15. The room name is compared as written.
TStringList* walkmapScript(const BlockFile& file, const FileBlock& block, World& world,
                           ElementLookups& lookups) {
    const std::string_view header = block.header;
    const bool wide = header.size() >= 11 && header[10] == '#';
    const int digits = wide ? 3 : 2;
    const size_t first = wide ? 12 : 11;
    const int x = file.wholeNumber(block, chars(header, first, digits));
    const int y = file.wholeNumber(block, chars(header, first + digits, digits));
    const int room = lookups.roomFirstExact(charsFrom(header, first + 2 * digits));
    if (room < 1 || !Walkmap::valid(x, y)) return nullptr;
    // hasScript is left alone: the room's walkmap line sets it.
    Walkmap& walkmap = world.rooms.at(room)->walkmap;
    walkmap.setScript(x, y, {});
    return walkmap.script(x, y);
}

// The list a game.003 header names, or null. A "//Cutscene" header takes the next free slot
// number (`slots` counts them) up to the table limit.
TStringList* scriptList(const BlockFile& file, const FileBlock& block, World& world,
                        ElementLookups& lookups, int& slots) {
    const std::string_view header = block.header;
    if (header.starts_with("//Room ")) {
        const int room = lookups.roomFirst(header.substr(7));
        return room > 0 ? &world.rooms.at(room)->skript : nullptr;
    }
    if (header.starts_with("//Cutscene ")) {
        if (slots >= kMaxCutscenes) return nullptr;
        Rcutscene& script = *world.cutscenes.at(++slots);
        script.name = lowerAscii(header.substr(11));
        return &script.skript;
    }
    if (header.starts_with("//Item ")) {
        const int item = lookups.item(header.substr(7));
        return item > 0 ? &world.items.at(item)->skript : nullptr;
    }
    if (header.starts_with("//Character ")) {
        const int character = lookups.character(header.substr(12));
        return character > 0 ? &world.chars.at(character)->charskript : nullptr;
    }
    if (header.starts_with("//Object ")) {
        Rroomobj* object = findObjectOfHeader(header, world, lookups);
        return object ? &object->skript : nullptr;
    }
    if (header.starts_with("//Walkmap ")) return walkmapScript(file, block, world, lookups);
    return nullptr;
}

}  // namespace

void readGame003(GameFileReader& reader, World& world, LoadCounts& counts) {
    ElementLookups lookups(world);
    readGame003(reader, world, counts, lookups);
}

void readGame003(GameFileReader& reader, World& world, LoadCounts& counts,
                 ElementLookups& lookups) {
    BlockFile file = splitGame003(reader);
    readGame003(file, world, counts, lookups);
}

BlockFile splitGame003(GameFileReader& reader) {
    return BlockFile(reader, 2);
}

void readGame003(BlockFile& file, World& world, LoadCounts& counts, ElementLookups& lookups) {
    // StripComments changes nothing in a list that took one block without "(*" while empty:
    // only the other lists are passed through it, once each, when every block is in.
    std::vector<TStringList*> toStrip;  // may repeat a list; made unique before the comment pass
    int slots = 0;
    for (FileBlock& block : file.blocks()) {
        TStringList* target = scriptList(file, block, world, lookups, slots);
        if (!target) continue;
        if (!target->empty() || block.opensComment) toStrip.push_back(target);
        appendBody(target, block.body);
    }

    std::sort(toStrip.begin(), toStrip.end());
    toStrip.erase(std::unique(toStrip.begin(), toStrip.end()), toStrip.end());
    for (TStringList* script : toStrip) {
        if (!script->empty()) StripComments(*script);
    }
    counts.scripts = slots;
}

}  // namespace qm
