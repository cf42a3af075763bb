/*
 * Fills the tables of a World up to their limits and then looks up the last entry of each kind by
 * name. Names are a prefix plus the slot number, so a lookup must return the number in the name.
 * The expected names contain the limits as plain numbers, so changing a limit means changing them
 * too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "world/lookups.h"
#include "world/world.h"

namespace qm {
namespace {

std::string numbered(const char* prefix, int i) {
    return prefix + std::to_string(i);
}

// Fills every table of a world to its limit, each room with 200 objects and a fine walkmap.
void fillToLimits(World& w) {
    // Slots are counted from 1 and the limit itself is a valid slot, here and in the loops below.
    for (int i = 1; i <= kMaxItems; ++i) {
        RItem& it = w.items[i];
        it.name = numbered("item", i);
        // Each state gets one frame, at position 1.
        for (int s = 1; s <= kItemStates; ++s)
            it.frame.set(s, 1, {numbered("ii", i), ""});
    }
    for (int i = 1; i <= kMaxObjectDefs; ++i) {
        Robj& o = w.objs[i];
        o.name = numbered("obj", i);
        for (int s = 1; s <= kObjectStates; ++s) {
            Rframe f;
            f.image1 = numbered("oi", i);
            o.frame.set(s, 1, f);
        }
    }
    for (int i = 1; i <= kMaxLooks; ++i) {
        Rcharacter& l = w.looks[i];
        l.name = numbered("look", i);
        for (int a = 1; a <= kLookAnimations; ++a) {
            Rframe f;
            f.image1 = numbered("li", i);
            l.frame.set(a, 1, f);
        }
    }
    for (int i = 1; i <= kMaxCharacters; ++i) {
        w.chars[i].instance = numbered("char", i);
        w.chars[i].charskript = {"on (click) {", "}"};
    }
    for (int r = 1; r <= kMaxRooms; ++r) {
        Rroom& room = w.rooms[r];
        room.name = numbered("room", r);
        room.doppelwalkmap = true;
        room.skript = {"on (enter) {", "}"};
        for (int x = 1; x <= kWalkmapWidth; ++x) {
            // A cell is free where x + y can be divided by 3 and blocked elsewhere, which gives a
            // pattern that can be worked out for any cell.
            for (int y = 1; y <= kWalkmapHeight; ++y)
                room.walkmap.setBlocked(x, y, (x + y) % 3);
        }
        room.walkmap.setScript(1, 1, {"on (enter) {", "}"});
        for (int o = 1; o <= kMaxRoomObjects; ++o) {
            Rroomobj& obj = room.objekt[o];
            obj.instance = numbered("o", o);
            // All objects in the rooms share the first definition; only their instance names
            // differ, and these repeat from room to room.
            obj.source = "obj1";
        }
        // Set to the number of slots just filled.
        room.maxobj = kMaxRoomObjects;
    }
    for (int i = 1; i <= kMaxCutscenes; ++i) {
        w.cutscenes[i].name = numbered("script", i);
        w.cutscenes[i].skript = {"on (start) {", "}"};
    }
    for (int i = 1; i <= kMaxGameBools; ++i)
        w.gamebools[i].name = numbered("b", i);
    for (int i = 1; i <= kMaxGameInts; ++i)
        w.gameints[i].name = numbered("v", i);
    for (int i = 1; i <= kMaxGroups; ++i)
        w.groups[i].name = numbered("g", i);
    for (int i = 1; i <= kMaxFonts; ++i)
        w.fonts[i].bmpcount = 1;
    // The four media tables have the same type, so one loop fills them with the same names.
    for (Rmediaspeicher* list : {&w.images, &w.sounds, &w.music, &w.movies}) {
        for (int i = 1; i <= kMaxMediaEntries; ++i)
            list->set(i, numbered("m", i), "png");
    }
}

TEST(WorldFull, EveryTableFilledToItsLimit) {
    auto world = std::make_unique<World>();
    fillToLimits(*world);
    const World& w = *world;

    // The last slot is the hardest to reach: a search that stopped one entry early would miss it.
    EXPECT_EQ(findItem(w, "item1000"), kMaxItems);
    EXPECT_EQ(findObjectDef(w, "obj3000"), kMaxObjectDefs);
    EXPECT_EQ(findLook(w, "look300"), kMaxLooks);
    EXPECT_EQ(findCharacter(w, "char300"), kMaxCharacters);
    EXPECT_EQ(findRoom(w, "room1000"), kMaxRooms);
    EXPECT_EQ(findRoomObject(w.rooms[kMaxRooms], "o200"), kMaxRoomObjects);
    EXPECT_EQ(findCutscene(w, "script5000"), kMaxCutscenes);
    EXPECT_EQ(findGameBool(w, "b1000"), kMaxGameBools);
    EXPECT_EQ(findGameInt(w, "v3000"), kMaxGameInts);
    // With every slot named there is no free one, which is reported as -1.
    EXPECT_EQ(firstFreeGameInt(w), -1);
    EXPECT_EQ(ImageFileName(w.images, "m15000"), "m15000.png");
    EXPECT_EQ(w.objs[kMaxObjectDefs].frame(kObjectStates, 1).image1, "oi3000");
    // 1 + 2 = 3 can be divided by 3, so the cell is free; 192 + 95 = 287 leaves 2, so that one is
    // blocked.
    EXPECT_FALSE(w.rooms[kMaxRooms].walkmap.blocked(1, 2));
    EXPECT_TRUE(w.rooms[kMaxRooms].walkmap.blocked(192, 95));
}

}  // namespace
}  // namespace qm
