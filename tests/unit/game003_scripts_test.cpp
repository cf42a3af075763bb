#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/game003.h"
#include "game_fixture.h"
#include "world/lookups.h"
#include "world/world.h"

namespace qm {
namespace {

using Lines = std::vector<std::string>;
// What a line with nothing but comment text is expected to become. It is not an empty line, so it
// is kept and the lines after it do not move up.
const std::string kBlank6 = "      ";

// Changes ASCII letters only; the bytes of other characters pass through as they are.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The names game.002 would have given the world for `gameSpec`.
std::unique_ptr<World> worldOf(const fixture::GameSpec& gameSpec) {
    // Fills in names and nothing else, so no walkmap cell is flagged as having a script. The
    // tables count from 1, which is why each counter is raised before it is used, and the object
    // counter starts again in each room.
    auto world = std::make_unique<World>();
    int r = 0;
    for (const fixture::RoomSpec& room : gameSpec.rooms) {
        Rroom& record = world->rooms[++r];
        record.name = lower(room.name);
        int o = 0;
        for (const fixture::RoomObjectSpec& object : room.objects)
            record.objekt[++o].instance = lower(object.name);
    }
    int i = 0;
    for (const fixture::ItemSpec& item : gameSpec.items)
        world->items[++i].name = lower(item.name);
    int c = 0;
    for (const fixture::CharacterSpec& character : gameSpec.characters) {
        world->chars[++c].instance = lower(character.name);
        world->chars[c].source = lower(character.look);
    }
    return world;
}

LoadCounts read(World& world, Lines lines) {
    GameFileReader reader("game.003", std::move(lines));
    LoadCounts counts;
    readGame003(reader, world, counts);
    return counts;
}

TEST(Game003Scripts, ElementScriptsReachTheirElements) {
    fixture::RoomSpec hall = fixture::makeRoom("Hall");
    hall.script = {"on(enter) {", "", "  Say(Hello)", "}"};
    hall.objects = {{.name = "Door", .script = {"on(click) { (* open it *)", "setobj(door;2)}"}}};
    fixture::GameSpec gameSpec;
    gameSpec.rooms = {hall};
    gameSpec.items = {{.name = "Key", .script = {"on(look) {", "showinfo(A KEY)", "}"}}};
    // The guard's look is called "hero": the header names a character, not a look.
    gameSpec.characters = {{.name = "Guard", .look = "hero"},
                           {.name = "Hero", .look = "hero", .script = {"on(click) {}"}}};
    gameSpec.cutscenes = {{.name = "notes", .lines = {"(* line 1", "line 2 *)", "wait(1)"}}};
    auto world = worldOf(gameSpec);

    read(*world, fixture::game003Lines(gameSpec));

    EXPECT_EQ(world->rooms[1].skript, (Lines{"on(enter) {", "  Say(Hello)", "}"}))
        << "empty lines are dropped, case is kept";
    // A comment behind code is cut without filler, and the blank before it stays: "on(click) { (*
    // open it *)" ends as "on(click) { ".
    EXPECT_EQ(world->rooms[1].objekt[1].skript, (Lines{"on(click) { ", "setobj(door;2)}"}));
    EXPECT_EQ(world->items[1].skript, (Lines{"on(look) {", "showinfo(A KEY)", "}"}));
    EXPECT_TRUE(world->chars[1].charskript.empty());
    EXPECT_EQ(world->chars[2].charskript, Lines{"on(click) {}"});
    EXPECT_EQ(world->cutscenes[1].skript, (Lines{kBlank6, kBlank6, "wait(1)"}))
        << "comment-only lines keep their places";
}

TEST(Game003Scripts, EveryCutsceneBlockMakesANewSlot) {
    fixture::GameSpec gameSpec;
    gameSpec.cutscenes = {
        {.name = "Intro", .lines = {"a"}}, {.name = "empty"}, {.name = "INTRO", .lines = {"b"}}};
    auto world = std::make_unique<World>();

    const LoadCounts counts = read(*world, fixture::game003Lines(gameSpec));

    // The block without lines counts and takes slot 2. "INTRO" equals "intro" once lower-cased,
    // yet it is not merged with slot 1 but gets slot 3.
    EXPECT_EQ(counts.scripts, 3);
    EXPECT_EQ(world->cutscenes[1].name, "intro");
    EXPECT_EQ(world->cutscenes[1].skript, Lines{"a"});
    EXPECT_EQ(world->cutscenes[2].name, "empty");
    EXPECT_TRUE(world->cutscenes[2].skript.empty());
    EXPECT_EQ(world->cutscenes[3].name, "intro");
    EXPECT_EQ(world->cutscenes[3].skript, Lines{"b"});
    // With two cutscenes of one name, the lookup answers with the first.
    EXPECT_EQ(findCutscene(*world, "intro"), 1);
}

TEST(Game003Scripts, CutscenesBeyondTheLimitAreSkipped) {
    fixture::GameSpec gameSpec;
    for (int i = 1; i <= kMaxCutscenes + 1; ++i) {
        gameSpec.cutscenes.push_back(
            {.name = "s" + std::to_string(i), .lines = {"n" + std::to_string(i)}});
    }
    gameSpec.items = {{.name = "key", .script = {"after"}}};  // written after the named scripts
    auto world = worldOf(gameSpec);

    const LoadCounts counts = read(*world, fixture::game003Lines(gameSpec));

    // The tally covers cutscenes only: the item's script is stored as well but does not raise it.
    EXPECT_EQ(counts.scripts, kMaxCutscenes);
    EXPECT_EQ(world->cutscenes[kMaxCutscenes].skript, Lines{"n5000"});
    EXPECT_EQ(findCutscene(*world, "s5001"), -1);
    // Skipping the surplus cutscene must end at the next header, or this script would be lost with
    // it.
    EXPECT_EQ(world->items[1].skript, Lines{"after"});
}

TEST(Game003Scripts, WalkmapCellScriptsInBothHeaderForms) {
    using Header = fixture::CellScript::Header;
    // The name is in lower case on purpose: a walkmap header's room name is compared without
    // lower-casing, so "Yard" would not match the world's "yard".
    fixture::RoomSpec yard = fixture::makeRoom("yard");
    yard.walkmap = fixture::Walkmap(true);
    yard.cellScripts = {
        {.x = 5, .y = 7, .lines = {"setbool(a;true)"}, .header = Header::TwoDigit},
        {.x = 3, .y = 4, .lines = {"(* step *)", "playsound(x)"}, .header = Header::ThreeDigit},
        {.x = 150, .y = 90, .lines = {"far"}},
    };
    fixture::GameSpec gameSpec;
    gameSpec.rooms = {yard};
    auto world = worldOf(gameSpec);
    Lines lines = fixture::game003Lines(gameSpec);
    // Makes sure both header forms are really in the file. "0507yard" is column 5 and row 7 in two
    // digits each, with the room name joined on; after "#" each number has three digits, which
    // leaves space for a column such as 150.
    ASSERT_EQ(std::count(lines.begin(), lines.end(), "//Walkmap 0507yard"), 1);
    ASSERT_EQ(std::count(lines.begin(), lines.end(), "//Walkmap #003004yard"), 1);
    // A second block for a cell replaces its script; a cell outside the grid is skipped.
    lines.insert(lines.end(), {"//Walkmap 0507yard", "again", "//Walkmap #193001yard", "lost",
                               "//Room yard", "kept"});

    read(*world, lines);

    const Walkmap& map = world->rooms[1].walkmap;
    ASSERT_NE(map.script(5, 7), nullptr);
    EXPECT_EQ(*map.script(5, 7), Lines{"again"});
    ASSERT_NE(map.script(3, 4), nullptr);
    EXPECT_EQ(*map.script(3, 4), (Lines{kBlank6, "playsound(x)"}));
    ASSERT_NE(map.script(150, 90), nullptr);
    EXPECT_EQ(*map.script(150, 90), Lines{"far"});
    // Three cells remain: the second block for 5,7 replaced the first instead of adding an entry,
    // and column 193 stored nothing.
    EXPECT_EQ(map.scripts().size(), 3u);
    // Text and flag are separate: script(5, 7) returns the lines although the cell is not flagged.
    EXPECT_FALSE(map.hasScript(5, 7)) << "the flag comes from the room's walkmap line";
    EXPECT_EQ(world->rooms[1].skript, Lines{"kept"});
}

TEST(Game003Scripts, WalkmapRoomNameIsComparedAsWritten) {
    fixture::RoomSpec hall = fixture::makeRoom("Hall");
    hall.script = {"room"};
    hall.cellScripts = {{.x = 1, .y = 1, .lines = {"cell"}}};
    fixture::GameSpec gameSpec;
    gameSpec.rooms = {hall};
    auto world = worldOf(gameSpec);

    read(*world, fixture::game003Lines(gameSpec));

    EXPECT_EQ(world->rooms[1].skript, Lines{"room"}) << "\"//Room Hall\" is lower-cased";
    EXPECT_EQ(world->rooms[1].walkmap.script(1, 1), nullptr) << "\"Hall\" is not \"hall\"";
}

TEST(Game003Scripts, ObjectScriptGoesToTheLastRoomOfThatName) {
    fixture::RoomSpec hall = fixture::makeRoom("hall");
    hall.script = {"room script"};
    hall.objects = {{.name = "door", .script = {"object script"}}};
    fixture::GameSpec gameSpec;
    gameSpec.rooms = {hall};
    // Built by hand, because the world needs two rooms called "hall" while the file describes just
    // one.
    auto world = std::make_unique<World>();
    world->rooms[1].name = "hall";
    world->rooms[1].objekt[1].instance = "door";
    world->rooms[2].name = "hall";
    // The lamp puts the wanted door in slot 2, so taking the room's first object would fail. The
    // second door in slot 3 tells the first match from the last, and the cellar's door shows that
    // the room name counts too.
    world->rooms[2].objekt[1].instance = "lamp";
    world->rooms[2].objekt[2].instance = "door";
    world->rooms[2].objekt[3].instance = "door";
    world->rooms[3].name = "cellar";
    world->rooms[3].objekt[1].instance = "door";

    read(*world, fixture::game003Lines(gameSpec));

    EXPECT_EQ(world->rooms[1].skript, Lines{"room script"}) << "rooms: first match";
    EXPECT_TRUE(world->rooms[2].skript.empty());
    EXPECT_TRUE(world->rooms[1].objekt[1].skript.empty());
    EXPECT_EQ(world->rooms[2].objekt[2].skript, Lines{"object script"})
        << "objects: last room of the name, first object of the name";
    EXPECT_TRUE(world->rooms[2].objekt[3].skript.empty());
    EXPECT_TRUE(world->rooms[3].objekt[1].skript.empty());
}

TEST(Game003Scripts, BlocksThatNameNothingAreSkipped) {
    auto world = std::make_unique<World>();
    world->rooms[1].name = "hall";
    world->rooms[1].objekt[1].instance = "door";
    world->items[1].name = "key";
    world->chars[1].instance = "hero";

    // Each block fails in its own way: an unknown keyword, an unknown name, a known object in an
    // unknown room, an unknown object in a known room, or a header without a name. Its script line
    // must be skipped with it, and the valid block at the end proves that the reader got that far.
    const LoadCounts counts = read(*world, {"0",
                                            "0",  //
                                            "//Sound x",
                                            "play(1)",  //
                                            "//Item ghost",
                                            "take()",  //
                                            "//Character nobody",
                                            "hi",  //
                                            "//Object door;nowhere",
                                            "o",  //
                                            "//Object nothing;hall",
                                            "p",  //
                                            "//Walkmap 0101nowhere",
                                            "w",  //
                                            "//Room",
                                            "no blank after the word",  //
                                            "//",
                                            "q",  //
                                            "//Room hall",
                                            "kept"});

    EXPECT_EQ(world->rooms[1].skript, Lines{"kept"});
    EXPECT_TRUE(world->rooms[1].objekt[1].skript.empty());
    EXPECT_TRUE(world->items[1].skript.empty());
    EXPECT_TRUE(world->chars[1].charskript.empty());
    EXPECT_TRUE(world->rooms[1].walkmap.scripts().empty());
    EXPECT_EQ(world->cutscenes.extent(), 0);
    EXPECT_EQ(counts.scripts, 0);
}

TEST(Game003Scripts, ReadingStartsAtLineThreeAndStopsAtANonHeader) {
    auto world = std::make_unique<World>();
    world->rooms[1].name = "hall";
    // The first two lines are passed over whatever they hold, even a complete block, so only "y"
    // arrives.
    read(*world, {"//Room hall", "x", "//Room hall", "y"});
    EXPECT_EQ(world->rooms[1].skript, Lines{"y"});

    // Emptied so that the "y" of the first read cannot be taken for a result of the second.
    world->rooms[1].skript.clear();
    // A line that is no header where one is due ends the reading, so the valid block after it has
    // no effect. In game.002 such a line is merely skipped.
    read(*world, {"0", "0", "stray", "//Room hall", "z"});
    EXPECT_TRUE(world->rooms[1].skript.empty());
}

TEST(Game003Scripts, MalformedWalkmapCellNumberIsAnError) {
    auto world = std::make_unique<World>();
    world->rooms[1].name = "hall";
    try {
        // The room exists, so only the column "ab" can be at fault. Unlike an unknown name, it is
        // not skipped but reported, with lines counted from 1.
        read(*world, {"0", "0", "//Walkmap ab01hall", "x"});
        FAIL() << "a cell column must be a number";
    } catch (const GameFileError& e) {
        EXPECT_STREQ(e.what(), "game.003, line 3: expected a whole number, found 'ab'");
    }
}

// Only lists that the comment pass can change are passed through it; the lists that are must
// come out as if every list had been: a comment runs on across the blocks of one list, and
// lines a list had before the file are filtered with it.
TEST(Game003Scripts, TheCommentPassSeesEachListWhole) {
    auto world = std::make_unique<World>();
    world->rooms[1].name = "hall";
    world->rooms[1].walkmap = Walkmap();
    world->items[1].name = "key";
    world->items[2].name = "lamp";
    world->items[3].name = "rope";
    world->items[3].skript = {"before (* old", "note *) kept"};  // not from this file
    world->chars[1].instance = "hero";

    read(*world, {"0", "0",                                          //
                  "//Item key", "open (* a comment", "still in it",  //
                  "//Item lamp", "plain (x) line",                   //
                  "//Item key", "closed *) after",                   //
                  "//Item rope", "new line",                         //
                  "//Character hero", "say(hi) (*)",                 //
                  "//Walkmap 0101hall", "(* first",                  //
                  "//Walkmap 0101hall", "second *) kept"});

    EXPECT_EQ(world->items[1].skript, (Lines{"open ", kBlank6, " after"}));
    EXPECT_EQ(world->items[2].skript, Lines{"plain (x) line"});
    EXPECT_EQ(world->items[3].skript, (Lines{"before ", " kept", "new line"}));
    EXPECT_EQ(world->chars[1].charskript, Lines{"say(hi) "}) << "\"(*)\" opens and closes";
    const TStringList* cell = world->rooms[1].walkmap.script(1, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(*cell, Lines{"second *) kept"}) << "a repeated cell header starts the list anew";
}

}  // namespace
}  // namespace qm
