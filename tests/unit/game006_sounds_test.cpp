#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/game003_blocks.h"
#include "data/game006.h"
#include "game_fixture.h"
#include "world/lookups.h"
#include "world/world.h"

namespace qm {
namespace {

using Lines = std::vector<std::string>;

void read(World& world, Lines lines) {
    GameFileReader reader("game.006", std::move(lines));
    readGame006(reader, world);
}

TEST(Game006Sounds, EachKindOfSoundList) {
    fixture::RoomSpec hall = fixture::makeRoom("Hall");
    // The empty entry must be dropped on the way: two sounds are expected in the room's list, not
    // three.
    hall.sounds = {"door_creak", "", "Wind"};
    hall.objects = {{.name = "Door", .sounds = {"creak(*1*)"}}};
    fixture::GameSpec gameSpec;
    gameSpec.rooms = {hall};
    gameSpec.cutscenes = {{.name = "Intro", .sounds = {"fanfare"}}};
    gameSpec.items = {{.name = "Key", .sounds = {"jingle"}}};
    gameSpec.characters = {{.name = "Hero", .look = "hero", .sounds = {"steps"}}};
    auto world = std::make_unique<World>();
    // Two rooms named "hall": room lists go to the first, object lists to the last.
    for (int r : {1, 2}) {
        world->rooms[r].name = "hall";
        world->rooms[r].objekt[1].instance = "door";
    }
    world->cutscenes[1].name = "intro";
    world->items[1].name = "key";
    world->chars[1].instance = "hero";

    read(*world, fixture::game006Lines(gameSpec));

    EXPECT_EQ(world->rooms[1].exlist, (Lines{"door_creak", "Wind"}));
    EXPECT_TRUE(world->rooms[2].exlist.empty());
    EXPECT_TRUE(world->rooms[1].objekt[1].exlist.empty());
    EXPECT_EQ(world->rooms[2].objekt[1].exlist, Lines{"creak(*1*)"}) << "no comment filter";
    EXPECT_EQ(world->cutscenes[1].exlist, Lines{"fanfare"});
    EXPECT_EQ(world->items[1].exlist, Lines{"jingle"});
    EXPECT_EQ(world->chars[1].exlist, Lines{"steps"});
    EXPECT_TRUE(world->rooms[1].skript.empty());
}

TEST(Game006Sounds, BlocksThatNameNothingAreSkipped) {
    auto world = std::make_unique<World>();
    world->cutscenes[1].name = "intro";
    world->cutscenes[2].name = "intro";
    world->rooms[1].name = "hall";

    // One sound line per header, so its letter tells where it came from. Only b and f may arrive.
    // The walkmap block names an existing room and still leaves nothing there.
    read(*world, {"//Cutscene outro", "a",    //
                  "//Cutscene Intro", "b",    //
                  "//Walkmap 0101hall", "c",  //
                  "//Item nothing", "d",      //
                  "//Object door;hall", "e",  //
                  "//Room hall", "f"});

    EXPECT_EQ(findCutscene(*world, "outro"), -1) << "no named script is created";
    EXPECT_EQ(world->cutscenes.extent(), 2);
    EXPECT_EQ(world->cutscenes[1].exlist, Lines{"b"});
    // Both cutscenes are called intro, and the first one takes the sounds.
    EXPECT_TRUE(world->cutscenes[2].exlist.empty());
    EXPECT_TRUE(world->rooms[1].walkmap.scripts().empty());
    EXPECT_EQ(world->items.extent(), 0);
    EXPECT_EQ(world->rooms[1].exlist, Lines{"f"});
}

// The loader finds the lists of game.006 while game.003 is still making the named scripts: the
// lists found ahead must be those a reading in turn finds, and a named script's blocks must
// reach the script game.003 made.
TEST(Game006Sounds, ListsFoundAheadAreThoseFoundInTurn) {
    auto makeWorld = [] {
        auto world = std::make_unique<World>();
        for (int r : {1, 2}) {
            world->rooms[r].name = "hall";
            world->rooms[r].objekt[1].instance = "door";
        }
        world->items[1].name = "key";
        world->chars[1].instance = "hero";
        return world;
    };
    const Lines lines = {"//Room Hall",      "wind",                                    //
                         "//Cutscene intro", "fanfare", "//Object door;hall", "creak",  //
                         "//Item key",       "jingle",  "//Character hero",   "steps",  //
                         "//Room Hall",      "rain",    "//Item nothing",     "lost"};

    auto inTurn = makeWorld();
    inTurn->cutscenes[1].name = "intro";
    read(*inTurn, lines);

    auto ahead = makeWorld();
    GameFileReader reader("game.006", lines);
    BlockFile file = splitGame006(reader);
    ElementLookups own(*ahead);
    const std::vector<SoundList> found = findSoundLists(file, *ahead, own);
    ahead->cutscenes[1].name = "intro";  // as game.003 makes it meanwhile
    ElementLookups lookups(*ahead);
    readGame006(file, *ahead, lookups, found);

    EXPECT_EQ(ahead->rooms[1].exlist, (Lines{"wind", "rain"}));
    EXPECT_EQ(ahead->cutscenes[1].exlist, Lines{"fanfare"});
    for (const World* w : {inTurn.get(), ahead.get()}) {
        EXPECT_EQ(w->rooms[1].exlist, (Lines{"wind", "rain"}));
        EXPECT_EQ(w->cutscenes[1].exlist, Lines{"fanfare"});
        EXPECT_TRUE(w->rooms[1].objekt[1].exlist.empty());
        EXPECT_EQ(w->rooms[2].objekt[1].exlist, Lines{"creak"});
        EXPECT_EQ(w->items[1].exlist, Lines{"jingle"});
        EXPECT_EQ(w->chars[1].exlist, Lines{"steps"});
    }
}

}  // namespace
}  // namespace qm
