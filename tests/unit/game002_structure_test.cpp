// game.002 as a whole: block recognition, stray lines, table limits and conversion errors.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/game002.h"
#include "data/game002_blocks.h"
#include "game_fixture.h"
#include "util/args.h"

namespace qm {
namespace {

using fixture::GameSpec;

// Length of what a generated file holds ahead of its first block header: two lines and ten cursor
// blocks. Tests that put the blocks together anew copy these lines unchanged and add their own
// right behind them.
constexpr int kLeadLines = 2 + 10 * fixture::kCursorBlockLines;

struct Loaded {
    World world;
    LoadCounts counts;
};

// A GameFileError thrown by the reader is not caught here, because the error tests rely on it
// reaching them.
std::unique_ptr<Loaded> readLines(std::vector<std::string> lines) {
    auto out = std::make_unique<Loaded>();
    out->world.globals.GameWidth = 640;
    out->world.globals.GameHeight = 480;
    Game002Options options;
    options.gameWidth = 640;
    GameFileReader reader("game.002", std::move(lines));
    readGame002(reader, out->world, out->counts, options);
    return out;
}

// The 0-based index of the first line starting with `prefix`.
size_t indexOf(const std::vector<std::string>& lines, const std::string& prefix) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(prefix, 0) == 0) return i;
    }
    ADD_FAILURE() << "no line starts with " << prefix;
    return 0;
}

// One element of each kind, in the file's usual order.
GameSpec oneOfEach() {
    GameSpec gameSpec;
    gameSpec.items = {fixture::makeItem("Key", "key")};
    gameSpec.objects = {fixture::makeObject("Door", "door", 10, 20)};
    gameSpec.looks = {fixture::makeLook("Hero", "hero", 20, 40)};
    // Bob's look and the definition behind "Front" are given by name. Each is first in its table,
    // so its resolved `sourcenum` must be 1; a name that is not found gives -1. Names go in with
    // capitals and are expected back in lower case.
    gameSpec.characters = {{.name = "Bob", .look = "Hero", .room = "Hall"}};
    gameSpec.rooms = {fixture::makeRoom("Hall"), fixture::makeRoom("Yard")};
    gameSpec.rooms[0].objects = {{.name = "Front", .object = "Door"}};
    return gameSpec;
}

void expectOneOfEach(const Loaded& r) {
    EXPECT_EQ(r.counts.items, 1);
    EXPECT_EQ(r.counts.objects, 1);
    EXPECT_EQ(r.counts.looks, 1);
    EXPECT_EQ(r.counts.characters, 1);
    EXPECT_EQ(r.counts.rooms, 2);
    EXPECT_EQ(r.world.items.get(1).name, "key");
    EXPECT_EQ(r.world.objs.get(1).name, "door");
    EXPECT_EQ(r.world.looks.get(1).name, "hero");
    EXPECT_EQ(r.world.chars.get(1).instance, "bob");
    EXPECT_EQ(r.world.chars.get(1).sourcenum, 1);
    EXPECT_EQ(r.world.rooms.get(1).name, "hall");
    EXPECT_EQ(r.world.rooms.get(1).maxobj, 1);
    EXPECT_EQ(r.world.rooms.get(1).objekt.get(1).sourcenum, 1);
    EXPECT_EQ(r.world.rooms.get(2).name, "yard");
}

TEST(Game002Blocks, EveryKindInTheUsualOrder) {
    expectOneOfEach(*readLines(fixture::game002Lines(oneOfEach())));
}

TEST(Game002Blocks, StrayLinesBetweenBlocksAreSkipped) {
    std::vector<std::string> lines = fixture::game002Lines(oneOfEach());
    // Before the first block, between two blocks, right after a room's objects and at the end.
    lines.insert(lines.begin() + static_cast<long>(indexOf(lines, "//Room Yard")), "//room yard");
    // The position is searched again for each insert, because the insert before it may have moved
    // the vector's memory and shifted the lines behind it.
    lines.insert(lines.begin() + static_cast<long>(indexOf(lines, "//Object")), "");
    // A near miss of a header: this one lacks the slashes, as "//room yard" lacks the capital R.
    // Neither may open a block.
    lines.insert(lines.begin() + static_cast<long>(indexOf(lines, "//Item")), "Item");
    lines.push_back("// end");
    expectOneOfEach(*readLines(lines));
}

TEST(Game002Blocks, BlocksInAnyOrder) {
    // Rooms first, then the characters, looks and items: each header is recognised alone
    // ("//Character" and "//Rcharacter" included), and definitions read later are not found
    // by elements read before them.
    std::vector<std::string> lines = fixture::game002Lines(oneOfEach());
    const auto at = [&](const std::string& prefix) {
        return lines.begin() + static_cast<long>(indexOf(lines, prefix));
    };
    std::vector<std::string> reordered(lines.begin(), lines.begin() + kLeadLines);
    // Each slice runs from one header to the next in the usual order; this one runs to the end and
    // takes both rooms and Hall's object along. `lines` is not changed meanwhile, so the iterators
    // from at() stay valid.
    reordered.insert(reordered.end(), at("//Room"), lines.end());
    reordered.insert(reordered.end(), at("//Rcharacter"), at("//Room"));
    reordered.insert(reordered.end(), at("//Character"), at("//Rcharacter"));
    // The object definition stands between the items and the looks, so this slice carries it too,
    // and "Door" is read after the room that refers to it.
    reordered.insert(reordered.end(), at("//Item"), at("//Character"));

    auto r = readLines(reordered);
    EXPECT_EQ(r->world.rooms.get(1).name, "hall");
    EXPECT_EQ(r->world.rooms.get(1).objekt.get(1).sourcenum, -1) << "door comes later";
    EXPECT_EQ(r->world.chars.get(1).sourcenum, -1) << "hero comes later";
    EXPECT_EQ(r->world.looks.get(1).name, "hero");
    EXPECT_EQ(r->world.objs.get(1).name, "door");
    EXPECT_EQ(r->world.items.get(1).name, "key");
}

// The `length` lines of the block that starts with `header`.
std::vector<std::string> blockOf(const std::vector<std::string>& lines, const std::string& header,
                                 int length) {
    // At least `length` lines must be left from the header on. The header itself counts as one of
    // them.
    const auto first = lines.begin() + static_cast<long>(indexOf(lines, header));
    return {first, first + length};
}

// Appends `count` copies of a block, the k-th named `name` + k (the header's first word kept).
void appendCopies(std::vector<std::string>& out, const std::vector<std::string>& block, int count,
                  const std::string& name) {
    // "//Room Hall" has its blank at index 6, so the keyword is "//Room " and the copies are
    // headed "//Room room1", "//Room room2" and so on. The header must contain a blank: without
    // one, npos + 1 is 0 and the keyword would be empty.
    const std::string keyword = block[0].substr(0, block[0].find(' ') + 1);
    for (int k = 1; k <= count; ++k) {
        out.push_back(keyword + name + std::to_string(k));
        out.insert(out.end(), block.begin() + 1, block.end());
    }
}

// Hall of oneOfEach() with one object.
constexpr int kHallLines = fixture::kRoomBlockLines + fixture::kRoomObjectBlockLines;

// The last line of a dropped block made a header: read as one, it would add a character.
constexpr const char* kSneakyHeader = "//Rcharacter Sneaky";

// Every table filled beyond its limit, each kind followed by the first block of the next, so
// that a dropped block that is not read over exactly would spoil the next element.
TEST(Game002Blocks, ExcessElementsAreReadOverAndDropped) {
    GameSpec gameSpec = oneOfEach();
    // A header inside a dropped room's object is not taken as one.
    gameSpec.rooms[0].objects = {{.name = "lost", .object = "//Item Sneaky"}};
    const std::vector<std::string> lines = fixture::game002Lines(gameSpec);
    std::vector<std::string> file(lines.begin(), lines.begin() + kLeadLines);
    appendCopies(file, blockOf(lines, "//Room Hall", kHallLines), kMaxRooms + 1, "room");
    // Overwrites the last line of "room1001", the copy to be dropped. A reader that skips one line
    // too few meets this line as a header; one that skips a line too many loses the "//Item item1"
    // behind it.
    file.back() = kSneakyHeader;
    // Two items too many, so that one dropped block directly follows another.
    appendCopies(file, blockOf(lines, "//Item", fixture::kItemBlockLines), kMaxItems + 2, "item");
    file.back() = kSneakyHeader;
    appendCopies(file, blockOf(lines, "//Character", fixture::kLookBlockLines), kMaxLooks + 1,
                 "look");
    file.back() = kSneakyHeader;
    appendCopies(file, blockOf(lines, "//Rcharacter", fixture::kCharacterBlockLines),
                 kMaxCharacters + 1, "char");

    auto r = readLines(file);
    EXPECT_EQ(r->counts.rooms, kMaxRooms);
    EXPECT_EQ(r->counts.items, kMaxItems);
    EXPECT_EQ(r->counts.looks, kMaxLooks);
    EXPECT_EQ(r->counts.characters, kMaxCharacters);
    EXPECT_EQ(r->counts.objects, 0);
    // The numbers in this and the following names spell out the table limits, so they must change
    // together with the constants.
    EXPECT_EQ(r->world.rooms.get(kMaxRooms).name, "room1000");
    EXPECT_EQ(r->world.rooms.extent(), kMaxRooms);
    EXPECT_EQ(r->world.items.get(1).name, "item1");
    EXPECT_EQ(r->world.items.get(kMaxItems).name, "item1000");
    EXPECT_EQ(r->world.items.extent(), kMaxItems);
    EXPECT_EQ(r->world.looks.get(1).name, "look1");
    EXPECT_EQ(r->world.looks.get(kMaxLooks).name, "look300");
    // The character count cannot give away a sneaky header, since the table is filled anyway. Its
    // character would take slot 1, though, and push "char1" to slot 2.
    EXPECT_EQ(r->world.chars.get(1).instance, "char1");
    EXPECT_EQ(r->world.chars.get(kMaxCharacters).instance, "char300");
    EXPECT_EQ(r->world.chars.extent(), kMaxCharacters);
}

TEST(Game002Blocks, ExcessObjectDefinitionsAreDropped) {
    GameSpec gameSpec = oneOfEach();
    // obj3001 is the first definition beyond the limit and obj3000 the last one kept. These names
    // must follow kMaxObjectDefs if it changes.
    gameSpec.rooms[0].objects = {{.name = "a", .object = "obj3001"}};
    gameSpec.rooms[1].objects = {{.name = "b", .object = "obj3000"}};
    const std::vector<std::string> lines = fixture::game002Lines(gameSpec);
    std::vector<std::string> file(lines.begin(), lines.begin() + kLeadLines);
    appendCopies(file, blockOf(lines, "//Object", fixture::kObjectBlockLines), kMaxObjectDefs + 1,
                 "obj");
    file.back() = kSneakyHeader;
    // One intact look follows the dropped definition directly, so finding "hero" later shows that
    // the skip ended exactly at this header.
    const std::vector<std::string> look = blockOf(lines, "//Character", fixture::kLookBlockLines);
    file.insert(file.end(), look.begin(), look.end());
    file.insert(file.end(), lines.begin() + static_cast<long>(indexOf(lines, "//Room")),
                lines.end());

    auto r = readLines(file);
    EXPECT_EQ(r->counts.objects, kMaxObjectDefs);
    EXPECT_EQ(r->world.objs.get(kMaxObjectDefs).name, "obj3000");
    EXPECT_EQ(r->world.looks.get(1).name, "hero");
    // No character block is copied into this file, so one could come only from the sneaky header.
    EXPECT_EQ(r->counts.characters, 0);
    EXPECT_EQ(r->world.rooms.get(1).objekt.get(1).sourcenum, -1)
        << "a dropped definition is not found";
    EXPECT_EQ(r->world.rooms.get(2).objekt.get(1).sourcenum, kMaxObjectDefs);
}

TEST(Game002Errors, BadNumbersNameFileAndLine) {
    struct Case {
        const char* what;
        std::string header;  // the block whose line is spoilt
        size_t offset;       // 0-based line within the block
        std::string text;
        std::string expected;  // the message after "game.002, line N: "
    };
    // The message quotes the field that failed and not the whole line: "0;x;0;0;" is reported as
    // 'x'.
    const Case cases[] = {
        {"item speed", "//Item", 26, "fast", "expected a whole number, found 'fast'"},
        {"object frame offset", "//Object", 6, "0;x;0;0;", "expected a whole number, found 'x'"},
        {"look boolean", "//Character", 3, "yes",
         "expected a boolean (0, -1, true or false), "
         "found 'yes'"},
        {"character position", "//Rcharacter", 3, "", "expected a whole number, found ''"},
        {"room light", "//Room", 11, "1;2;3.5", "expected a whole number, found '3.5'"},
        {"item width", "//Room", 37, "0;0;0;0;wide", "expected a number, found 'wide'"},
        {"room object state", ";;Roomobject", 4, "1a", "expected a whole number, found '1a'"},
        {"cursor command", "", 25 + 2, "x", "expected a whole number, found 'x'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = fixture::game002Lines(oneOfEach());
        const size_t line = (c.header.empty() ? 0 : indexOf(lines, c.header)) + c.offset;
        lines[line] = c.text;
        try {
            readLines(lines);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const GameFileError& e) {
            EXPECT_EQ(e.what(), "game.002, line " + std::to_string(line + 1) + ": " + c.expected)
                << c.what;
        }
    }
}

TEST(Game002Errors, FileCutInsideABlock) {
    std::vector<std::string> lines = fixture::game002Lines(oneOfEach());
    // Keeps the object's header and the 99 lines after it, so the file ends before the block does.
    lines.resize(indexOf(lines, "//Object") + 100);
    EXPECT_THROW(readLines(lines), GameFileError);
}

TEST(Game002Fields, FieldCursorTakesFieldsAsArgField) {
    const std::string texts[] = {
        "",           ";",     ";;",           "a",     "a;b",         ";b", ";;c",
        " a ; b ;c ", "a;;c;", ";a;b;c;d;e;f", "  ;  ", "1;2;3;4;x;y",
    };
    for (const std::string& text : texts) {
        // next() moves on by one field per call while ArgField() is given the number, so n has to
        // rise in step with the calls. Seven calls run past the end of a text such as "a;b", so
        // the two must also agree on fields that are not there.
        game002::FieldCursor cursor(text);
        for (int n = 1; n <= 7; ++n)
            EXPECT_EQ(cursor.next(), ArgField(text, n)) << "'" << text << "' field " << n;
    }
}

}  // namespace
}  // namespace qm
