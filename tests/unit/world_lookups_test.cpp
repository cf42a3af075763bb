/*
 * Checks that the name lookups of a World keep one contract: exact match, lowest index first, -1
 * for a miss. Each row of kLookups pairs a way to name record i with the search under test, and
 * the WorldLookups tests run over every row, starting from the same few names in a fresh World.
 * The plain tests after them cover room objects, which are searched inside one room, and the
 * first-free searches, where an empty name marks a free record.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "world/lookups.h"
#include "world/world.h"

namespace qm {
namespace {

// One lookup under test: how to name record i and how to search.
struct Lookup {
    // Also becomes the suffix of the test name, so the texts must stay distinct after spaces turn
    // into underscores.
    const char* what;
    // Highest valid index. SetUp names this record after 1, 3 and 4, so a limit of 4 or less would
    // overwrite one of those.
    int limit;
    std::function<void(World&, int, const std::string&)> name;
    std::function<int(const World&, std::string_view)> find;
};

// gtest finds this through the namespace of Lookup, so it must stay beside the struct; otherwise a
// failure shows the raw bytes of the row.
void PrintTo(const Lookup& lookup, std::ostream* os) {
    *os << lookup.what;
}

// Characters and room objects are named through instance, the other records through name. The last
// row fixes room 4 for both naming and searching; the two lambdas must agree on the room.
const Lookup kLookups[] = {
    {"room", kMaxRooms, [](World& w, int i, const std::string& n) { w.rooms[i].name = n; },
     findRoom},
    {"item", kMaxItems, [](World& w, int i, const std::string& n) { w.items[i].name = n; },
     findItem},
    {"character", kMaxCharacters,
     [](World& w, int i, const std::string& n) { w.chars[i].instance = n; }, findCharacter},
    {"script", kMaxCutscenes,
     [](World& w, int i, const std::string& n) { w.cutscenes[i].name = n; }, findCutscene},
    {"look", kMaxLooks, [](World& w, int i, const std::string& n) { w.looks[i].name = n; },
     findLook},
    {"object definition", kMaxObjectDefs,
     [](World& w, int i, const std::string& n) { w.objs[i].name = n; }, findObjectDef},
    {"boolean", kMaxGameBools,
     [](World& w, int i, const std::string& n) { w.gamebools[i].name = n; }, findGameBool},
    {"variable", kMaxGameInts,
     [](World& w, int i, const std::string& n) { w.gameints[i].name = n; }, findGameInt},
    {"group", kMaxGroups, [](World& w, int i, const std::string& n) { w.groups[i].name = n; },
     findGroup},
    {"room object", kMaxRoomObjects,
     [](World& w, int i, const std::string& n) { w.rooms[4].objekt[i].instance = n; },
     [](const World& w, std::string_view n) { return findRoomObject(w.rooms[4], n); }},
};

class WorldLookups : public testing::TestWithParam<Lookup> {
  protected:
    // Records: 1 "door", 2 free, 3 "window", 4 "door" again, limit "last".
    void SetUp() override {
        const Lookup& l = GetParam();
        l.name(*world, 1, "door");
        l.name(*world, 3, "window");
        l.name(*world, 4, "door");
        l.name(*world, l.limit, "last");
    }
    // gtest builds a new fixture for each test, so names changed in one test don't reach the next.
    std::unique_ptr<World> world = std::make_unique<World>();
};

TEST_P(WorldLookups, FindsTheLowestIndexWithExactlyThatName) {
    const Lookup& l = GetParam();
    EXPECT_EQ(l.find(*world, "door"), 1);
    EXPECT_EQ(l.find(*world, "window"), 3);
    EXPECT_EQ(l.find(*world, "last"), l.limit);
}

TEST_P(WorldLookups, MissesGiveMinusOne) {
    const Lookup& l = GetParam();
    // Wrong case, a trailing space and a mere prefix must all miss. The empty key must miss too,
    // although record 2 has an empty name.
    for (const char* key : {"Door", "DOOR", "door ", "doo", "attic", ""}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(l.find(*world, key), -1);
    }
}

TEST_P(WorldLookups, RenamedRecordNoLongerMatches) {
    const Lookup& l = GetParam();
    l.name(*world, 1, "");
    EXPECT_EQ(l.find(*world, "door"), 4);
    // Record 4 still carries the name, so an answer remembered from the search above would look
    // valid but no longer be the lowest.
    l.name(*world, 2, "door");
    EXPECT_EQ(l.find(*world, "door"), 2);
}

INSTANTIATE_TEST_SUITE_P(WorldTables, WorldLookups, testing::ValuesIn(kLookups),
                         [](const testing::TestParamInfo<Lookup>& info) {
                             std::string s = info.param.what;
                             // gtest allows only letters, digits and underscores here: "room
                             // object" becomes "room_object".
                             for (char& c : s) {
                                 if (c == ' ') c = '_';
                             }
                             return s;
                         });

TEST(WorldRoomObjectLookup, StaysWithinItsRoom) {
    auto world = std::make_unique<World>();
    world->rooms[1].objekt[5].instance = "lamp";
    world->rooms[2].objekt[9].instance = "lamp";
    EXPECT_EQ(findRoomObject(world->rooms[1], "lamp"), 5);
    EXPECT_EQ(findRoomObject(world->rooms[2], "lamp"), 9);
    EXPECT_EQ(findRoomObject(world->rooms[3], "lamp"), -1);
}

TEST(WorldFirstFree, TakesTheFirstEmptyName) {
    auto world = std::make_unique<World>();
    // The search starts at 1, since records count from one.
    EXPECT_EQ(firstFreeGameInt(*world), 1);

    world->gameints[1].name = "a";
    world->gameints[2].name = "b";
    EXPECT_EQ(firstFreeGameInt(*world), 3);

    world->gameints[1].name.clear();  // a cleared record is free again
    EXPECT_EQ(firstFreeGameInt(*world), 1);

    world->gamebools[1].name = "x";
    world->gamebools[3].name = "y";
    // Records 1 and 3 are taken, so the gap between them is found before the free records after 3.
    EXPECT_EQ(firstFreeGameBool(*world), 2);
}

TEST(WorldFirstFree, FullTableGivesMinusOne) {
    auto world = std::make_unique<World>();
    for (int i = 1; i <= kMaxGroups; ++i)
        world->groups[i].name = "g" + std::to_string(i);
    EXPECT_EQ(firstFreeGroup(*world), -1);
    world->groups[kMaxGroups].name.clear();
    EXPECT_EQ(firstFreeGroup(*world), kMaxGroups);
}

}  // namespace
}  // namespace qm
