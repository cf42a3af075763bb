/*
 * Runs the script commands for room objects, groups, items and pickup and checks the state they
 * leave behind. An object or item shows one state and may hold further ones in a queue; a move
 * only sets a target, a speed and perhaps a wait, and leaves the position alone. While a cutscene
 * is being skipped the same commands jump to their end result or do nothing, and they add no wait.
 * The object tests share a world of two rooms, which the parameterized move tests inherit; item
 * tests have a smaller world of their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/engine.h"
#include "script/execute.h"
#include "world/lookups.h"

namespace qm {
namespace {

// Two rooms: "hall" with a door, a box and a lamp; "attic" with two doors of the same name
// (a second one the editor let through) and a box.
class ObjectCommands : public testing::Test {
  protected:
    // One test also calls this by hand after replacing the engine. It has to set hall and attic
    // again, as the old pointers would refer to the destroyed engine.
    void SetUp() override {
        World& w = engine->world;
        w.objs[1].name = "plank";
        hall = addRoom(1, "hall");
        attic = addRoom(2, "attic");
        addObject(hall, 1, "door", {100, 50});
        addObject(hall, 2, "box", {140, 80});
        addObject(hall, 3, "lamp", {10, 10});
        addObject(attic, 1, "door", {300, 60});
        addObject(attic, 2, "box", {20, 20});
        addObject(attic, 3, "door", {320, 60});
    }

    Rroom* addRoom(int index, const char* name) {
        Rroom& r = engine->world.rooms[index];
        r.name = name;
        return &r;
    }

    // The target equals the position, so the object starts at rest, and it shows state 1. The
    // casts are needed because positions are floating point while targets are whole pixels.
    Rroomobj& addObject(Rroom* room, int slot, const char* name, TPoint2 position) {
        Rroomobj& o = room->objekt[slot];
        o.instance = name;
        o.source = "plank";
        o.sourcenum = 1;
        o.position = position;
        o.sollpos = {static_cast<int32_t>(position.x), static_cast<int32_t>(position.y)};
        o.zustand = 1;
        return o;
    }

    void run(const std::string& command) { ExecuteCommand(*engine, command); }
    // Stays in force for the rest of the test, so commands run before this call still act
    // normally.
    void skipCutscene() {
        engine->script.cutmode.incutscene = true;
        engine->script.cutmode.jumpover = true;
    }

    Rroomobj& obj(Rroom* room, int slot) { return room->objekt[slot]; }

    // The used entries of an object's state queue.
    static std::vector<int> queue(const Rroomobj& o) {
        // 255 marks a free entry in an object's queue. Items use 0 for that, so their fixture has
        // its own version of this helper.
        std::vector<int> states;
        for (uint8_t s : o.zustand_speicher) {
            if (s != 255) states.push_back(s);
        }
        return states;
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Rroom* hall = nullptr;
    Rroom* attic = nullptr;
};

// --- setobj and instobj ----------------------------------------------------------------------

TEST_F(ObjectCommands, SetObjShowsAStateThenQueuesTheRest) {
    Rroomobj& door = obj(hall, 1);
    // These fields get values that differ from what setobj leaves, so the checks below can tell a
    // reset from a field that was never touched: inst_zustand goes to -1, the animation counters
    // to 1 and doscriptline to true.
    door.inst_zustand = 5;
    door.ani_step[1] = 4;
    door.ani_pos[2] = 3;
    door.doscriptline = false;
    run("setobj (Door; 2; 3; 4)");
    for (Rroomobj* o : {&obj(hall, 1), &obj(attic, 1)}) {
        EXPECT_EQ(o->zustand, 2);
        EXPECT_EQ(queue(*o), (std::vector<int>{3, 4}));
        EXPECT_EQ(o->inst_zustand, -1);
        EXPECT_TRUE(o->doscriptline);
    }
    EXPECT_EQ(door.ani_step[1], 1);
    EXPECT_EQ(door.ani_pos[2], 1);
    EXPECT_EQ(obj(attic, 3).zustand, 1) << "only the first door of each room";
}

// States 2 and 3 are passed over, and nothing is left in the queue to be played later.
TEST_F(ObjectCommands, SetObjWhileSkippingShowsTheLastStateAtOnce) {
    skipCutscene();
    run("setobj (door; 2; 3; 4)");
    EXPECT_EQ(obj(hall, 1).zustand, 4);
    EXPECT_TRUE(queue(obj(hall, 1)).empty());
}

TEST_F(ObjectCommands, SetObjStateValues) {
    struct Case {
        const char* command;
        int hallDoor;  // state of the hall's door afterwards
        int box;       // state of the hall's box
    } cases[] = {
        {"setobj (door; 11)", 1, 1},    // above 10: nothing changes
        {"setobj (door; 0)", 0, 1},     // hidden
        {"setobj (door; +2)", 3, 1},    // relative to the current state
        {"setobj (nothing; 3)", 1, 1},  // no such object
        {"setobj (lamp; 3)", 1, 1},     // another object only
        {"setobj (box; 2)", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Each row needs an unchanged world, because a relative value such as +2 depends on the
        // state before it.
        engine = std::make_unique<Engine>();
        SetUp();
        // A marker in the queue: a command that does not reach this door must leave the 7 where it
        // is.
        obj(hall, 1).zustand_speicher[1] = 7;
        run(c.command);
        EXPECT_EQ(obj(hall, 1).zustand, c.hallDoor);
        EXPECT_EQ(obj(hall, 2).zustand, c.box);
        // State 1 here means that the command was refused or was aimed at something else.
        if (c.hallDoor == 1) {
            EXPECT_EQ(queue(obj(hall, 1)), std::vector<int>{7});
        }
    }
}

TEST_F(ObjectCommands, SetObjMinusOneRemovesEveryObjectOfThatNameInEachRoom) {
    // Starting at 3 makes -2 give 1, which shows that only -1 has the special meaning of removal.
    obj(hall, 3).zustand = 3;
    run("setobj (lamp; -2)");  // other signed values are relative: 3 - 2
    EXPECT_EQ(obj(hall, 3).zustand, 1);
    run("setobj (door; -1)");
    // A removed object is one whose instance name is empty. Unlike a change of state, removal also
    // takes the second door of the attic, in slot 3.
    EXPECT_EQ(obj(hall, 1).instance, "");
    EXPECT_EQ(obj(attic, 1).instance, "");
    EXPECT_EQ(obj(attic, 3).instance, "");
    EXPECT_EQ(obj(attic, 2).instance, "box");
    EXPECT_EQ(findRoomObject(*hall, "door"), -1);
}

// Each member is handled as if named alone, in both rooms, with its own copy of the queue. The
// lamp is outside the group and keeps state 1.
TEST_F(ObjectCommands, SetObjOnAGroupActsOnEachMember) {
    run("group (pair; door; box)");
    run("setobj (pair; 3; 5)");
    for (Rroomobj* o : {&obj(hall, 1), &obj(hall, 2), &obj(attic, 1), &obj(attic, 2)}) {
        EXPECT_EQ(o->zustand, 3) << o->instance;
        EXPECT_EQ(queue(*o), std::vector<int>{5});
    }
    EXPECT_EQ(obj(hall, 3).zustand, 1);
}

TEST_F(ObjectCommands, InstObjRemembersTheFirstStateAndLeavesTheAnimationAlone) {
    Rroomobj& door = obj(hall, 1);
    door.ani_pos[1] = 3;
    door.doscriptline = false;
    door.zustand_speicher[1] = 4;
    // The door goes from 1 to 5, then +1 makes it 6. The extra 6 in the first command is not
    // queued, and the old entry 4 is dropped. inst_zustand takes the 1 at the first call and is
    // not overwritten by the 5 at the second.
    run("instobj (door; 5; 6)");
    run("instobj (door; +1)");
    EXPECT_EQ(door.zustand, 6);
    EXPECT_EQ(door.inst_zustand, 1) << "the state from before the first instobj";
    EXPECT_TRUE(queue(door).empty());
    EXPECT_EQ(door.ani_pos[1], 3);
    EXPECT_FALSE(door.doscriptline);
    // Slot 3 is the second door of the attic, which setobj would have left alone.
    EXPECT_EQ(obj(attic, 3).zustand, 6) << "every door of every room";

    skipCutscene();
    run("instobj (door; 2)");
    EXPECT_EQ(door.zustand, 6) << "nothing while skipping";
}

// --- groups and moveobj ----------------------------------------------------------------------

TEST_F(ObjectCommands, GroupMeasuresItsMembersFromTheirTopLeft) {
    // The members' smallest x and y form the origin, here (20, 20), so the door's offset is 300 -
    // 20 = 280 and 60 - 20 = 40. The second door at x 320 plays no part.
    run("group (Pair; door; box)");
    const int g = findGroup(engine->world, "pair");
    // Fatal on purpose, since g is used as an index right after.
    ASSERT_GE(g, 1);
    // Bound to the slot, not to a copy, so after the redefinition below it shows the new members.
    const RGroup& group = engine->world.groups.get(g);
    EXPECT_EQ(group.objs[1], "door");
    EXPECT_EQ(group.objs[2], "box");
    EXPECT_EQ(group.objs[3], "");
    // The attic's objects come last and give the positions: door (300, 60), box (20, 20).
    EXPECT_EQ(group.objxy[1], (TPoint{280, 40}));
    EXPECT_EQ(group.objxy[2], (TPoint{0, 0}));

    // The new list has one member, so the old second entry must be cleared as well.
    run("group (pair; lamp)");
    EXPECT_EQ(findGroup(engine->world, "pair"), g) << "a group is redefined in place";
    EXPECT_EQ(group.objs[2], "");
}

// With every slot from 1 to kMaxGroups named, a new group has no free place and overwrites slot 1.
TEST_F(ObjectCommands, AFullGroupTableGivesUpGroupOne) {
    for (int g = 1; g <= kMaxGroups; ++g)
        engine->world.groups[g].name = "g" + std::to_string(g);
    run("group (extra; door)");
    EXPECT_EQ(engine->world.groups.get(1).name, "extra");
}

// One moveobj command and what it must leave in the hall's box, which starts at (140, 80).
struct MoveCase {
    const char* command;
    TPoint target;  // the hall box's sollpos
    // Pixels per tick along the longer axis; 9999 stands for arriving at once.
    double speed;   // movespeed
    // Share of the speed for each axis: 1 for the longer way, and for the other its distance
    // divided by the longer one.
    TPoint2 speedxy;
    // The milliseconds given in the command, or 0 when it gives a speed level.
    int movetime;
    int wait;  // the general wait counter afterwards
};

// Takes over the two rooms and helpers; each case runs as its own test and so starts from a fresh
// world.
class MoveObj : public ObjectCommands, public testing::WithParamInterface<MoveCase> {};

TEST_P(MoveObj, SetsTargetSpeedAndWait) {
    const MoveCase& p = GetParam();
    // A second box in the attic would be farther from the target, and the wait follows the longest
    // move.
    obj(attic, 2).instance = "crate";  // only the hall holds a box
    run(p.command);
    const Rroomobj& box = obj(hall, 2);  // at (140, 80)
    EXPECT_EQ(box.sollpos, p.target);
    EXPECT_DOUBLE_EQ(box.movespeed, p.speed);
    EXPECT_FLOAT_EQ(box.speedxy.x, p.speedxy.x);
    EXPECT_FLOAT_EQ(box.speedxy.y, p.speedxy.y);
    EXPECT_EQ(box.movetime, p.movetime);
    EXPECT_EQ(engine->script.waits.general, p.wait);
    EXPECT_EQ(box.position, (TPoint2{140, 80})) << "the move itself runs in the tick";
}

// In the first case the box goes 10 pixels in x and 80 in y, so the x share is 10 / 80 = 0.125.
// From (140, 80) to (240, 130) it is 100 and 50, hence 1 and 0.5. The wait is the whole number of
// ticks for the longer way plus one: 100 / 2 + 1 = 51. At 9999 the division gives 0, which leaves
// 1, as does a move of no distance. An unknown word for the speed counts as level 0.
INSTANTIATE_TEST_SUITE_P(
    ObjectCommands, MoveObj,
    testing::Values(
        // Relative x, absolute y, level 5 (13 pixels per tick); y is the longer way.
        MoveCase{"moveobj (box; +10; 0; 5)", {150, 0}, 13, {0.125f, 1}, 0, 0},
        MoveCase{"moveobj (box; -40; +0; 1)", {100, 80}, 25, {1, 0}, 0, 0},
        // 1000 ms over the longer distance 100: 2 pixels per tick; 51 ticks of waiting.
        MoveCase{"moveobj (box; 240; 130; 1000ms; wait)", {240, 130}, 2, {1, 0.5f}, 1000, 51},
        MoveCase{"moveobj (box; 240; 130; 1000 MS; WAIT)", {240, 130}, 2, {1, 0.5f}, 1000, 51},
        MoveCase{"moveobj (box; 240; 130; 0ms; wait)", {240, 130}, 9999, {1, 0.5f}, 0, 1},
        // Level 8 is 3 pixels per tick: Trunc(100 / 3) + 1 ticks.
        MoveCase{"moveobj (box; 240; 130; 8; wait)", {240, 130}, 3, {1, 0.5f}, 0, 34},
        MoveCase{"moveobj (box; 240; 130; 0; wait)", {240, 130}, 9999, {1, 0.5f}, 0, 1},
        MoveCase{"moveobj (box; 240; 130; fast; wait)", {240, 130}, 9999, {1, 0.5f}, 0, 1},
        MoveCase{"moveobj (box; 140; 80; 3; wait)", {140, 80}, 18, {1, 1}, 0, 1}));

TEST_F(ObjectCommands, MoveObjOnAGroupKeepsTheMembersApart) {
    // The last room holding a member decides the group's offsets, so the attic's objects are
    // renamed before the group is defined.
    obj(attic, 1).instance = "gate";  // only the hall holds a door now
    obj(attic, 3).instance = "gate";
    obj(attic, 2).instance = "crate";
    run("group (pair; door; box)");  // door (100, 50), box (140, 80)
    run("moveobj (pair; 200; 100; 3)");
    // The door is the group's origin and goes to the given point; the box keeps its offset of (40,
    // 30) and lands at (240, 130).
    EXPECT_EQ(obj(hall, 1).sollpos, (TPoint{200, 100}));
    EXPECT_EQ(obj(hall, 2).sollpos, (TPoint{240, 130}));
    // Relative values count from the pending target, not from the position: no tick has run, so
    // the door still stands at (100, 50), yet its target goes from (200, 100) to (205, 95).
    run("moveobj (pair; +5; -5; 3)");
    EXPECT_EQ(obj(hall, 1).sollpos, (TPoint{205, 95})) << "a relative move adds no offset";
    EXPECT_EQ(obj(hall, 2).sollpos, (TPoint{245, 125}));
}

TEST_F(ObjectCommands, MoveObjWaitsForTheLongestOfItsMoves) {
    // The hall's box goes 100 pixels, the attic's 220: level 8 (3 pixels) takes 74 ticks.
    run("moveobj (box; 240; 130; 8; wait)");
    EXPECT_EQ(obj(attic, 2).sollpos, (TPoint{240, 130}));
    // 220 / 3 is 73 whole ticks, plus one; the hall's box alone would need only 34.
    EXPECT_EQ(engine->script.waits.general, 74);
}

// Level and milliseconds both give way to the speed of 9999, movetime stays 0, and the wait asked
// for is dropped.
TEST_F(ObjectCommands, MoveObjWhileSkippingArrivesAtOnceAndDoesNotWait) {
    skipCutscene();
    for (const char* command :
         {"moveobj (box; 240; 130; 8; wait)", "moveobj (box; 240; 130; 1000ms; wait)"}) {
        SCOPED_TRACE(command);
        run(command);
        EXPECT_DOUBLE_EQ(obj(hall, 2).movespeed, 9999);
        EXPECT_EQ(obj(hall, 2).movetime, 0);
        EXPECT_EQ(engine->script.waits.general, 0);
    }
}

// The wait goes to the counter of the stream named by runContext, so the general one stays at 0.
TEST_F(ObjectCommands, MoveObjWaitsInTheStreamItRunsIn) {
    engine->script.runContext = RunContext::Loop1;
    run("moveobj (box; 240; 130; 1000ms; wait)");
    EXPECT_EQ(engine->script.waits.loop1, 51);
    EXPECT_EQ(engine->script.waits.general, 0);
}

// --- items and pickup ------------------------------------------------------------------------

class ItemCommands : public testing::Test {
  protected:
    // State 3 gets animation counters, a queue entry and a doscriptline that all differ from their
    // reset values, so that a reset can be seen.
    void SetUp() override {
        RItem& key = engine->world.items[1];
        key.name = "key";
        key.zustand = 3;
        key.ani_pos[3] = 2;
        key.ani_step[3] = 4;
        key.doscriptline = false;
        key.zustand_speicher[1] = 5;
        engine->world.items[2].name = "coin";
    }
    void run(const std::string& command) { ExecuteCommand(*engine, command); }
    const RItem& key() const { return engine->world.items.get(1); }
    std::vector<int> queue(int item) const {
        std::vector<int> states;
        // 0 marks a free entry here, unlike the 255 of objects.
        for (uint8_t s : engine->world.items.get(item).zustand_speicher) {
            if (s != 0) states.push_back(s);
        }
        return states;
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

// For an item 0 means "keep the state", where setobj would hide an object. The state stays 3, but
// its animation starts over and the queued 5 is gone.
TEST_F(ItemCommands, SetItemZeroKeepsTheStateButClearsTheSequence) {
    run("setitem (key; 0)");
    EXPECT_EQ(key().zustand, 3);
    EXPECT_TRUE(queue(1).empty());
    EXPECT_EQ(key().ani_pos[3], 1);
    EXPECT_EQ(key().ani_step[3], 1);
    EXPECT_TRUE(key().doscriptline);
}

TEST_F(ItemCommands, SetItemStatesAndSequences) {
    struct Case {
        const char* command;
        bool skipping;
        int state;
        std::vector<int> queued;
    } cases[] = {
        {"setitem (Key; 2; 4; 6)", false, 2, {4, 6}},
        {"setitem (key; 2; 4; 6)", true, 6, {}},
        {"setitem (key; +1)", false, 4, {}},
        {"setitem (key; 12)", false, 3, {}},  // no such state: kept
        {"setitem (givelink; 7)", false, 7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        engine = std::make_unique<Engine>();
        SetUp();
        // The word givelink stands for the item named here; the rows that name the key directly do
        // not depend on it.
        engine->interaction.GiveItem = "key";
        engine->script.cutmode.incutscene = c.skipping;
        engine->script.cutmode.jumpover = c.skipping;
        run(c.command);
        EXPECT_EQ(key().zustand, c.state);
        EXPECT_EQ(queue(1), c.queued);
    }
}

// Facing down plays animation 15, and left or right plays 16. Facing up plays none, and neither
// does a costume that lacks the animation or a cutscene being skipped.
TEST_F(ItemCommands, PickupPlaysTheAnimationOfTheFacing) {
    struct Case {
        const char* what;
        int facing;
        bool front;  // the costume has animation 15
        bool side;   // and 16
        bool skipping;
        int aktion;  // afterwards; 2 = unchanged
    } cases[] = {
        {"facing down", 1, true, true, false, 15},
        {"facing down without 15", 1, false, true, false, 2},
        {"facing up", 2, true, true, false, 2},
        {"facing right", 3, true, true, false, 16},
        {"facing left", 4, true, true, false, 16},
        {"facing left without 16", 4, true, false, false, 2},
        {"while skipping", 1, true, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = std::make_unique<Engine>();
        Rcharacter& look = e->world.looks[1];
        look.name = "figure";
        // An image in either field of the first frame is enough for the animation to exist, so one
        // is filled through image1 and the other through image2.
        if (c.front) look.frame.at(15, 1)->image1 = "bend";
        if (c.side) look.frame.at(16, 1)->image2 = "reach";
        Rroomchar& bob = e->world.chars[1];
        bob.instance = "bob";
        bob.sourcenum = 1;
        bob.startdirection = static_cast<uint8_t>(c.facing);
        bob.aktion = 2;
        // Puts the expected animation in mid-play, so the check for frame 1 proves a restart.
        bob.anipos[c.aktion] = 4;
        e->world.globals.focusCharacter = "Bob";
        e->script.cutmode.incutscene = c.skipping;
        e->script.cutmode.jumpover = c.skipping;
        ExecuteCommand(*e, "pickup (self)");
        EXPECT_EQ(bob.aktion, c.aktion);
        // The action that was running, 2, is saved when pickup plays; otherwise the backup stays
        // 0.
        EXPECT_EQ(bob.aktionbackup, c.aktion == 2 ? 0 : 2);
        if (c.aktion != 2) {
            EXPECT_EQ(bob.anipos[c.aktion], 1) << "played from its first frame";
        }
    }
}

}  // namespace
}  // namespace qm
