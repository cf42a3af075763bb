/*
 * Steps room objects, items, the removed-item timer and the sliding taskbar by hand and compares
 * the world after the ticks. Script commands such as setobj, setitem and moveobj go in through
 * ExecuteCommand and set up a state queue or a target, which the step functions then carry out
 * tick by tick. Everything is shared through the Engine a test owns, and frame scripts report back
 * through number variables in it. Inputs must therefore be in place before the first step, and a
 * table of cases takes a fresh Engine per case so that counters and settings do not carry over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/engine.h"
#include "game/object_steps.h"
#include "script/execute.h"
#include "script_world.h"

namespace qm {
namespace {

// Rooms "hall" (current) and "cellar" (not shown), each with an object "wheel" whose definition
// has states 1 and 2; the frame scripts count in number variables.
class ObjectSteps : public testing::Test {
  protected:
    // Also called directly by the test that replaces engine in a loop, so it has to fill an empty
    // Engine completely.
    void SetUp() override {
        World& w = engine->world;
        Robj& def = w.objs[1];
        def.name = "wheel";
        setState(def, 1, 3, 2);
        setState(def, 2, 2, 1);
        // Both wheels share this definition, so a counter adds up the runs from both rooms.
        def.frame.at(1, 2)->skriptzeile = "setnum (hall1f2; +1)";
        def.frame.at(2, 1)->skriptzeile = "setnum (state2; +1)";
        for (int r : {1, 2}) {
            Rroom& room = w.rooms[r];
            room.name = r == 1 ? "hall" : "cellar";
            Rroomobj& o = room.objekt[1];
            o.instance = "wheel";
            o.sourcenum = 1;
            o.zustand = 1;
        }
        w.globals.currentRoom = 1;
    }

    // Frames count from 1, and speed is the number of ticks a frame stays. Both numbers end up in
    // a byte, so values above 255 would wrap.
    static void setState(Robj& def, int state, int frames, int speed) {
        for (int f = 1; f <= frames; ++f)
            def.frame.at(state, f)->image1 = "w" + std::to_string(state) + std::to_string(f);
        def.ani_count[state] = static_cast<uint8_t>(frames);
        def.animspeed[state] = static_cast<uint8_t>(speed);
    }

    Rroomobj& wheel(int room) { return engine->world.rooms[room].objekt[1]; }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(ObjectSteps, ObjectsAnimateLikeCharactersAndThenPlayTheirQueue) {
    // Frame 1 is already showing before the first tick, so it is seen once although it lasts two
    // ticks: tick 2 moves to frame 2, tick 4 to frame 3 and tick 6 to state 2.
    ExecuteCommand(*engine, "setobj (wheel; 1; 2)");
    // State 1: three frames of two ticks, then state 2 from its first frame; state 2 has two
    // frames of one tick and no successor, so it loops.
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 2}, {1, 2}, {1, 3}, {1, 3},
                                                       {2, 1}, {2, 2}, {2, 1}, {2, 2}};
    std::vector<std::pair<int, int>> seen;
    for (std::size_t t = 0; t < expected.size(); ++t) {
        roomObjectAnimationStep(*engine);
        seen.push_back({wheel(1).zustand, wheel(1).ani_pos[wheel(1).zustand]});
    }
    EXPECT_EQ(seen, expected);
    // 255 is what the queue entry holds once state 2 has been taken from it; with nothing left to
    // follow, the state loops.
    EXPECT_EQ(wheel(1).zustand_speicher[1], 255);
    // Frame 2 of state 1 shows on ticks 2 and 3 but its script runs on entering, at tick 2. Frame
    // 1 of state 2 is entered on ticks 6 and 8, which makes 2.
    EXPECT_EQ(test::numberOf(*engine, "hall1f2"), 1) << "the frame script runs once per showing";
    EXPECT_EQ(test::numberOf(*engine, "state2"), 2) << "and again when a state loops";
}

TEST_F(ObjectSteps, OnlyRoomsOnDisplayAnimateAndRunFrameScripts) {
    struct Case {
        const char* what;
        // The engine is passed in because it is replaced for each case; the lambdas capture
        // nothing, so a plain function pointer can hold them.
        void (*show)(Engine&);
        bool cellarAnimates;
    } cases[] = {
        {"not shown", [](Engine&) {}, false},
        {"the subroom",
         [](Engine& e) {
             e.room.subroom = {2, true, true, 0, 0};
         },
         true},
        {"a closed subroom",
         [](Engine& e) {
             e.room.subroom = {2, false, false, 0, 0};
         },
         false},
        {"the coin room",
         [](Engine& e) {
             e.room.coin = {2, true, true, 0, 0};
         },
         true},
        {"the taskbar room",
         [](Engine& e) {
             e.world.settings.TaskbarOn = true;
             e.world.settings.taskbarRoom = "cellar";
         },
         true},
        {"the menu room", [](Engine& e) { e.world.settings.menuRoom = "cellar"; }, true},
        {"the room over every room", [](Engine& e) { e.world.globals.AnyRoom = "cellar"; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine drops the counter and the display settings of the case before; without it
        // hall1f2 would keep growing.
        engine = std::make_unique<Engine>();
        SetUp();
        c.show(*engine);
        // Two ticks are just enough to leave frame 1 and run the script of frame 2 once per
        // animating wheel: 1 for the hall alone, 2 with the cellar.
        for (int t = 0; t < 2; ++t)
            roomObjectAnimationStep(*engine);
        EXPECT_EQ(wheel(1).ani_pos[1], 2);
        EXPECT_EQ(wheel(2).ani_pos[1], c.cellarAnimates ? 2 : 1);
        EXPECT_EQ(test::numberOf(*engine, "hall1f2"), c.cellarAnimates ? 2 : 1);
    }
}

TEST_F(ObjectSteps, HiddenAndRemovedObjectsDoNotAnimate) {
    // State 0 hides the hall's wheel. The cellar is on display as the menu room, so it is the
    // cleared instance name that keeps the other wheel still.
    wheel(1).zustand = 0;
    wheel(2).instance.clear();
    engine->world.globals.currentRoom = 1;
    engine->world.settings.menuRoom = "cellar";
    for (int t = 0; t < 4; ++t)
        roomObjectAnimationStep(*engine);
    // The tick counter starts at 1, so 1 means untouched. In four ticks at speed 2 an animating
    // wheel would have reached frame 3.
    EXPECT_EQ(wheel(1).ani_step[1], 1);
    EXPECT_EQ(wheel(2).ani_pos[1], 1);
    EXPECT_EQ(test::numberOf(*engine, "hall1f2"), 0);
}

TEST(ItemSteps, ItemsAnimateAndPlayTheirQueueUpToAnEmptyEntry) {
    auto engine = std::make_unique<Engine>();
    RItem& key = engine->world.items[1];
    key.name = "key";
    key.ani_count[1] = 2;
    key.animspeed[1] = 1;
    key.ani_count[3] = 1;
    key.animspeed[3] = 3;
    ExecuteCommand(*engine, "setitem (key; 1; 3)");
    // State 1 leaves frame 1 on tick 1 and ends on tick 2. State 3 then holds its single frame for
    // ticks 2 to 4 and starts over on tick 5, which the pairs cannot show; the check of ani_step
    // does.
    const std::vector<std::pair<int, int>> expected = {{1, 2}, {3, 1}, {3, 1}, {3, 1}, {3, 1}};
    std::vector<std::pair<int, int>> seen;
    for (std::size_t t = 0; t < expected.size(); ++t) {
        itemAnimationStep(*engine);
        seen.push_back({key.zustand, key.ani_pos[key.zustand]});
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(key.ani_step[3], 1) << "the one frame of state 3 started again";
}

// The length of positions also sets how many ticks are run. The last position is repeated to show
// that an object that has arrived stays there.
struct MoveStepCase {
    const char* command;
    std::vector<TPoint2> positions;  // after each tick
};

class MovingObjects : public ObjectSteps, public testing::WithParamInterface<MoveStepCase> {};

TEST_P(MovingObjects, StepTowardTheTargetAndArriveExactly) {
    // Equal position and target put the wheel at rest and give signed numbers a known start: -30
    // and +15 lead from (100, 50) to (70, 65).
    wheel(1).position = {100, 50};
    wheel(1).sollpos = {100, 50};
    ExecuteCommand(*engine, GetParam().command);
    std::vector<TPoint2> seen;
    for (std::size_t t = 0; t < GetParam().positions.size(); ++t) {
        movingObjectsStep(*engine);
        seen.push_back(wheel(1).position);
    }
    // Compared without tolerance, which works because the steps are exact in binary: in the first
    // case y moves by 15 / 60 x 25 = 6.25 per tick, and the last step lands on the target itself.
    EXPECT_EQ(seen, GetParam().positions);
}

INSTANTIATE_TEST_SUITE_P(
    ObjectSteps, MovingObjects,
    testing::Values(
        // Level 1: 25 pixels per tick on the longer axis; the last step is shorter.
        MoveStepCase{"moveobj (wheel; 160; 35; 1)",
                     {{125, 43.75f}, {150, 37.5f}, {160, 35}, {160, 35}}},
        // 100 ms: the longer axis (30 pixels) in 5 ticks, both axes arrive together.
        MoveStepCase{"moveobj (wheel; -30; +15; 100ms)",
                     {{94, 53}, {88, 56}, {82, 59}, {76, 62}, {70, 65}, {70, 65}}},
        MoveStepCase{"moveobj (wheel; 400; 300; 0)", {{400, 300}, {400, 300}}}));

// Movement, unlike animation, does not depend on the room being on display. The name wheel
// addresses the objects of both rooms, and speed 0 arrives within one tick.
TEST_F(ObjectSteps, ObjectsInRoomsNotShownMoveToo) {
    ExecuteCommand(*engine, "moveobj (wheel; 30; 0; 0)");
    movingObjectsStep(*engine);
    EXPECT_EQ(wheel(1).position, (TPoint2{30, 0}));
    EXPECT_EQ(wheel(2).position, (TPoint2{30, 0}));
}

TEST(RemovedItemTimer, ForgetsTheRemovedPlaceAfterItsTicks) {
    auto engine = std::make_unique<Engine>();
    InventoryState& s = engine->inventories;
    s.RemovedItemPos = 4;
    // The place has to survive the first two ticks and become -1 on the tick that brings the timer
    // to 0.
    s.RemovedItemTimer = 3;
    removedItemTimerStep(*engine);
    removedItemTimerStep(*engine);
    EXPECT_EQ(s.RemovedItemPos, 4);
    removedItemTimerStep(*engine);
    EXPECT_EQ(s.RemovedItemPos, -1);
    EXPECT_EQ(s.RemovedItemTimer, 0);
}

TEST(InventorySlide, TheTaskbarSlidesOutOverTenTicksAndBack) {
    struct Case {
        const char* what;
        bool atTop;
        int hideMargin;
        // The bar's height less the margin, negative for a bar at the top because it leaves
        // upward. With 60 - 20 = 40 the bar moves 4 pixels per tick.
        int hidden;  // offset when fully hidden
    } cases[] = {
        {"bottom bar, hidden completely", false, 0, 60},
        {"bottom bar leaving a margin", false, 20, 40},
        {"top bar", true, 0, -60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto engine = std::make_unique<Engine>();
        GameSettings& s = engine->world.settings;
        s.TaskbarOn = true;
        s.taskbarHeight = 60;
        s.taskbarAtTop = c.atTop;
        s.taskbarHideMargin = c.hideMargin;
        s.taskbarShown = false;
        std::vector<int> offsets;
        // Ten ticks cover the way and the eleventh shows that the bar stops there.
        for (int t = 0; t < 11; ++t) {
            inventorySlideStep(*engine);
            offsets.push_back(s.taskbarOffset);
        }
        EXPECT_EQ(offsets[0], c.hidden / 10);
        EXPECT_EQ(offsets[9], c.hidden) << "fully hidden after ten ticks";
        EXPECT_EQ(offsets[10], c.hidden);
        s.taskbarShown = true;
        // The way back takes the same ten ticks and must end on 0 without passing it.
        for (int t = 0; t < 10; ++t)
            inventorySlideStep(*engine);
        EXPECT_EQ(s.taskbarOffset, 0);
    }
}

}  // namespace
}  // namespace qm
