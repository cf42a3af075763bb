/*
 * Runs character commands as script text and checks the state they leave on the characters and the
 * engine. Each test starts from one room, hall, with bob standing in cell (6, 5) and facing down,
 * adds what its case needs, sends a command through ExecuteCommand and reads the result through
 * ch() or the engine. Places come in two units: cells, counted from 1, and pixels, with 20 pixels
 * to a cell. Several tests put odd values into bob first, so that a command which resets them can
 * be told from one that was refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "chars_world.h"
#include "script/execute.h"

namespace qm {
namespace {

using test::CharWorld;

class CharsCommands : public testing::Test, public CharWorld {
  protected:
    void SetUp() override {
        hall = addRoom("hall");
        show(hall);
        look = addLook("figure");
        bob = addCharacter("bob", look, "hall", {6, 5}, 1);
    }

    void run(const std::string& command) { ExecuteCommand(*engine, command); }

    int hall = 0;
    int look = 0;
    int bob = 0;
};

// --- waiting ------------------------------------------------------------------------------

struct WaitCase {
    const char* name;
    RunContext context;
    bool cutscene;
    bool textScene;
    const char* command;
    // Counters set to -1, each with its flag on bob: G general (dowait), M main (dowait4),
    // 1 loop1 (dowait2), 2 loop2 (dowait3), F function slot 3 (dowait5[3]).
    const char* waits;
    bool released;  // bob stands where he is: the next tick ends the waits
};

class CharsWaiting : public CharsCommands, public testing::WithParamInterface<WaitCase> {};

TEST_P(CharsWaiting, TheRunningStreamWaitsUntilTheCharacterStands) {
    const WaitCase& p = GetParam();
    addCharacter("alice", look, "hall", {12, 5});
    ScriptState& s = engine->script;
    s.cutmode.incutscene = p.cutscene;
    engine->world.textmode.intextscene = p.textScene;
    // The context is in force only while the command runs and picks the stream that has to wait.
    // It is set back before the tick, so that nothing the tick does is charged to that stream.
    s.runContext = p.context;
    s.CurrentFunction = 3;
    run(p.command);
    s.runContext = RunContext::Action;

    std::string waits = p.waits;
    // Captures waits by reference, so emptying that string later turns the same checks into a test
    // that the counters are back at 0.
    auto held = [&waits](char c) { return waits.find(c) != std::string::npos; };
    // Each counter is checked together with its flag on bob. Letters missing from the case must
    // give 0 and false, so a wait booked on the wrong stream fails as well.
    auto expectCounters = [&](const char* when) {
        const Rroomchar& c = ch(bob);
        EXPECT_EQ(s.waits.general, held('G') ? -1 : 0) << when;
        EXPECT_EQ(c.dowait, held('G')) << when;
        EXPECT_EQ(s.waits.main, held('M') ? -1 : 0) << when;
        EXPECT_EQ(c.dowait4, held('M')) << when;
        EXPECT_EQ(s.waits.loop1, held('1') ? -1 : 0) << when;
        EXPECT_EQ(c.dowait2, held('1')) << when;
        EXPECT_EQ(s.waits.loop2, held('2') ? -1 : 0) << when;
        EXPECT_EQ(c.dowait3, held('2')) << when;
        EXPECT_EQ(s.functions[3].warten, held('F') ? -1 : 0) << when;
        EXPECT_EQ(c.dowait5[3], held('F')) << when;
    };
    expectCounters("after the command");
    // The cases that stop here either set off a real walk, which one tick need not finish, or name
    // nobody.
    if (!p.released) return;
    tick();
    waits.clear();
    expectCounters("after a tick");
}

using RC = RunContext;
// Loops, main and functions have counters of their own; Action and EnterExit wait only in a
// cutscene or text scene. A text scene adds the general counter: Loop1 gives 1 alone, but G1
// there. The walks by +0 aim at bob's own cell, so he has arrived by the next tick. dontwait is
// found in the facing's place or after it, whatever its capitals.
INSTANTIATE_TEST_SUITE_P(
    Contexts, CharsWaiting,
    testing::Values(
        WaitCase{"ActionQueue", RC::Action, false, false, "walkto (bob; +0; +0)", "", true},
        WaitCase{"Minicut", RC::Action, true, false, "walkto (bob; +0; +0)", "G", true},
        WaitCase{"Cutscene", RC::Cutscene, true, false, "walkto (bob; +0; +0)", "G", true},
        WaitCase{"EnterExitInCutscene", RC::EnterExit, true, false, "runto (bob; +0; +0)", "G",
                 true},
        WaitCase{"EnterExit", RC::EnterExit, false, false, "walkto (bob; +0; +0)", "", true},
        WaitCase{"TextScene", RC::Action, false, true, "walkto (bob; +0; +0)", "G", true},
        WaitCase{"FunctionInCutscene", RC::Function, true, false, "walkto (bob; +0; +0)", "F",
                 true},
        WaitCase{"FunctionInTextScene", RC::Function, false, true, "walkto (bob; +0; +0)", "GF",
                 true},
        WaitCase{"Loop1", RC::Loop1, true, false, "walkto (bob; +0; +0)", "1", true},
        WaitCase{"Loop1InTextScene", RC::Loop1, false, true, "walkto (bob; +0; +0)", "G1", true},
        WaitCase{"Loop2", RC::Loop2, false, false, "walkto (bob; +0; +0)", "2", true},
        WaitCase{"Main", RC::Main, false, false, "walkto (bob; +0; +0)", "M", true},
        WaitCase{"DontWaitAsFace", RC::Main, false, false, "walkto (bob; +0; +0; dontwait)", "",
                 true},
        WaitCase{"DontWaitAfterFace", RC::Cutscene, true, false,
                 "walkto (bob; +0; +0; 1; DontWait)", "", true},
        WaitCase{"Stepto", RC::Loop2, false, false, "stepto (bob; up)", "2", false},
        WaitCase{"Follow", RC::Main, false, false, "follow (bob; alice)", "M", false},
        WaitCase{"FollowDontWait", RC::Main, false, false, "follow (bob; alice; dontwait)", "",
                 false},
        WaitCase{"UnknownCharacter", RC::Main, false, false, "walkto (statue; 9; 9)", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- walkto, runto and stepto -------------------------------------------------------------

struct WalkCase {
    const char* name;
    const char* command;
    TPoint walkto;
    int lookto;
    bool running;
    bool started;  // the walk was accepted: queue and return animation cleared
};

class CharsWalkArguments : public CharsCommands, public testing::WithParamInterface<WalkCase> {};

TEST_P(CharsWalkArguments, SetDestinationFacingAndRun) {
    const WalkCase& p = GetParam();
    addCharacter("statue", look, "hall", {9, 9});
    ch(2).moveable = false;
    engine->world.globals.focusCharacter = "Bob";
    // Leftovers of an earlier animation and walk. An accepted command clears them to 0; a refused
    // one has to leave 18, 17 and -3 as they are.
    ch(bob).zustandspeicher[1] = 18;
    ch(bob).aktionbackup = 17;
    ch(bob).walkrest = {-3, 0};
    run(p.command);
    EXPECT_EQ(ch(bob).walkto, p.walkto);
    EXPECT_EQ(ch(bob).lookto, p.lookto);
    EXPECT_EQ(ch(bob).isrunning, p.running);
    EXPECT_EQ(ch(bob).zustandspeicher[1], p.started ? 0 : 18);
    EXPECT_EQ(ch(bob).aktionbackup, p.started ? 0 : 17);
    EXPECT_EQ(ch(bob).walkrest.x, p.started ? 0.0f : -3.0f);
}

// From bob's cell (6, 5), +2 and -1 give (8, 4). A minus sign means relative, so -4 gives column
// 2, while the plain 0 is taken as row 0 itself. Values past the map are cut to 192 and 96. An
// unknown facing (9) is dropped but the walk goes on; an unknown step direction refuses the whole
// command. Steps set the facing too: down 1, up 2, right 3, left 4.
INSTANTIATE_TEST_SUITE_P(
    Commands, CharsWalkArguments,
    testing::Values(
        WalkCase{"Absolute", "walkto (bob; 5; 7)", {5, 7}, kNoLookTo, false, true},
        WalkCase{"Relative", "walkto (bob; +2; -1)", {8, 4}, kNoLookTo, false, true},
        WalkCase{"LimitedAbove", "walkto (bob; 300; 200)", {192, 96}, kNoLookTo, false, true},
        WalkCase{"MinusIsRelative", "walkto (bob; -4; 0)", {2, 0}, kNoLookTo, false, true},
        WalkCase{"Face", "walkto (BOB; 5; 7; 2)", {5, 7}, 2, false, true},
        WalkCase{"NoSuchFace", "walkto (bob; 5; 7; 9)", {5, 7}, kNoLookTo, false, true},
        WalkCase{"Run", "runto (self; 5; 7; 3; dontwait)", {5, 7}, 3, true, true},
        WalkCase{"StepLeft", "stepto (bob; left)", {5, 5}, 4, false, true},
        WalkCase{"StepRight", "stepto (bob; Right)", {7, 5}, 3, false, true},
        WalkCase{"StepUp", "stepto (bob; up)", {6, 4}, 2, false, true},
        WalkCase{"StepDown", "stepto (bob; down)", {6, 6}, 1, false, true},
        WalkCase{"StepSideways", "stepto (bob; sideways)", {6, 5}, kNoLookTo, false, false},
        WalkCase{"OtherCharacter", "walkto (statue; 1; 1)", {6, 5}, kNoLookTo, false, false},
        WalkCase{"Nobody", "walkto (none; 1; 1)", {6, 5}, kNoLookTo, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- follow -------------------------------------------------------------------------------

struct FollowCase {
    const char* name;
    bool fine;
    TPoint target;
    std::vector<TPoint> others;  // other characters in the room
    std::vector<TPoint> walls;   // blocked walkmap cells
    TPoint walkto;
};

class CharsFollow : public CharsCommands, public testing::WithParamInterface<FollowCase> {};

TEST_P(CharsFollow, WalksToTheFirstFreePlaceBesideTheTarget) {
    const FollowCase& p = GetParam();
    const int yard = addRoom("yard", p.fine);
    for (TPoint wall : p.walls)
        engine->world.rooms[yard].walkmap.setBlocked(wall.x, wall.y, true);
    // The walker's column, 20, decides which side is tried first: a target at 30 is approached
    // from its left, one at 10 from its right.
    const int walker = addCharacter("walker", look, "yard", {20, 10});
    addCharacter("target", look, "yard", p.target);
    for (std::size_t i = 0; i < p.others.size(); ++i)
        addCharacter("other" + std::to_string(i), look, "yard", p.others[i]);
    run("follow (walker; target; dontwait)");
    EXPECT_EQ(ch(walker).walkto, p.walkto);
    EXPECT_EQ(ch(walker).lookbackup, "lookto (walker ;target)");
}

// Coarse rooms try 4 columns beside the target and 2 rows above or below: around (30, 10) that is
// column 26, row 8, column 34, row 12. When these fail, the search goes one column further out, to
// 25. Fine rooms use 7 columns, 60 - 7 = 53, which leaves six cells between. Characters also take
// cells beside their own: in a fine room one at 50 reaches 3 cells to each side and covers 53, so
// the walker goes to (60, 18).
INSTANTIATE_TEST_SUITE_P(
    Places, CharsFollow,
    testing::Values(
        // Target to the right: left of it first, then above, right, below.
        FollowCase{"LeftOfATargetToTheRight", false, {30, 10}, {}, {}, {26, 10}},
        // Target to the left: right of it first.
        FollowCase{"RightOfATargetToTheLeft", false, {10, 10}, {}, {}, {14, 10}},
        FollowCase{"AboveWhenLeftIsTaken", false, {30, 10}, {{25, 10}}, {}, {30, 8}},
        FollowCase{"FurtherOutWhenAllFourAreBlocked",
                   false,
                   {30, 10},
                   {},
                   {{26, 10}, {30, 8}, {34, 10}, {30, 12}},
                   {25, 10}},
        FollowCase{"FineRoomsKeepSixCells", true, {60, 20}, {}, {}, {53, 20}},
        FollowCase{"FineFootprintIsSevenWide", true, {60, 20}, {{50, 20}}, {}, {60, 18}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharsCommands, FollowWithoutAFreePlaceKeepsTheDestination) {
    const int yard = addRoom("yard");
    Walkmap& map = engine->world.rooms[yard].walkmap;
    // Walkmap cells count from 1, so both bounds are inclusive.
    for (int y = 1; y <= Walkmap::kHeight; ++y) {
        for (int x = 1; x <= Walkmap::kWidth; ++x)
            map.setBlocked(x, y, true);
    }
    const int walker = addCharacter("walker", look, "yard", {20, 10});
    addCharacter("target", look, "yard", {30, 10});
    // Main has its own counter, so the wait shows in waits.main even though no walk begins.
    engine->script.runContext = RunContext::Main;
    run("follow (walker; target)");
    engine->script.runContext = RunContext::Action;
    EXPECT_EQ(ch(walker).walkto, (TPoint{20, 10}));
    EXPECT_TRUE(ch(walker).lookbackup.empty());
    EXPECT_EQ(engine->script.waits.main, -1) << "waits anyway, until the next tick";
}

// --- lookto -------------------------------------------------------------------------------

struct LookCase {
    const char* name;
    const char* toward;
    TPoint alice;  // alice's cell; bob stands in (6, 5)
    int facing;
};

class CharsLookto : public CharsCommands, public testing::WithParamInterface<LookCase> {};

TEST_P(CharsLookto, FacesADirectionOrACharacterAtOnce) {
    const LookCase& p = GetParam();
    addCharacter("alice", look, "hall", p.alice);
    // Carl's cell lies straight below bob's, so ignoring his room would turn bob to 1. The
    // expected 0 shows that a character elsewhere is no target.
    addCharacter("carl", look, "cellar", {6, 9});
    engine->world.globals.focusCharacter = "alice";
    // No facing has the number 0, so 0 afterwards means the command changed nothing.
    ch(bob).startdirection = 0;
    run(std::string("lookto (bob; ") + p.toward + ")");
    EXPECT_EQ(ch(bob).startdirection, p.facing);
    EXPECT_EQ(ch(bob).turndelay, 0);
    EXPECT_EQ(ch(bob).lookto, kNoLookTo);
}

// The larger distance decides between sideways and up or down. Alice at (8, 6) is 2 right and 1
// below, so bob faces right (3); at (7, 8) she is 1 right and 3 below, so he faces down (1).
INSTANTIATE_TEST_SUITE_P(Targets, CharsLookto,
                         testing::Values(LookCase{"Digit", "3", {8, 6}, 3},
                                         LookCase{"TwoRightOneBelow", "alice", {8, 6}, 3},
                                         LookCase{"Below", "alice", {7, 8}, 1},
                                         LookCase{"Above", "alice", {6, 2}, 2},
                                         LookCase{"Left", "alice", {3, 6}, 4},
                                         LookCase{"SelfIsTheFocus", "self", {3, 6}, 4},
                                         LookCase{"OtherRoom", "carl", {3, 6}, 0},
                                         LookCase{"Unknown", "zed", {3, 6}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharsCommands, LooktoTurnsTheReturnAnimation) {
    struct Case {
        int backup;
        const char* facing;
        int after;
    };
    // Standing animations turn into standing ones and walking into walking ones: facing left, 2
    // becomes 3 and 5 becomes 6. Facing down, 33 and 34 turn into 1 and 4. An extra animation (17)
    // has no facings and 0 means no return, so both stay.
    const Case cases[] = {{2, "4", 3}, {33, "1", 1},  {34, "1", 4}, {5, "4", 6},
                          {6, "2", 5}, {17, "3", 17}, {0, "3", 0}};
    for (const Case& c : cases) {
        ch(bob).aktionbackup = c.backup;
        run(std::string("lookto (bob; ") + c.facing + ")");
        EXPECT_EQ(ch(bob).aktionbackup, c.after) << c.backup << " facing " << c.facing;
    }
}

// --- beamto -------------------------------------------------------------------------------

struct BeamCase {
    const char* name;
    const char* command;
    bool moved;
    TPoint cell;  // when moved
};

class CharsBeamto : public CharsCommands, public testing::WithParamInterface<BeamCase> {};

TEST_P(CharsBeamto, PlacesOnAFreeCellOrRefuses) {
    const BeamCase& p = GetParam();
    const int yard = addRoom("yard");
    engine->world.rooms[yard].walkmap.setBlocked(10, 10, true);
    const int spirits = addLook("spirit");
    engine->world.looks[spirits].ghost = true;
    addCharacter("tom", look, "yard", {20, 20});
    addCharacter("casper", spirits, "yard", {30, 20});
    // Marks of an animation, a queue and a step under way, which a successful move has to end and
    // a refused one must not touch.
    ch(bob).aktionbackup = 17;
    ch(bob).aktion = 18;
    ch(bob).zustandspeicher[1] = 19;
    ch(bob).walkpixel = {5, 0};
    ch(bob).nextstep = {1, 0};
    const Rroomchar before = ch(bob);

    run(p.command);
    const Rroomchar& c = ch(bob);
    if (!p.moved) {
        EXPECT_EQ(c.iswhere, before.iswhere);
        EXPECT_EQ(c.position, before.position);
        EXPECT_EQ(c.walkto, before.walkto);
        EXPECT_EQ(c.aktion, 18);
        EXPECT_EQ(engine->script.waits.general, 0);
        return;
    }
    EXPECT_EQ(c.iswhere, "yard");
    // The middle of the cell in pixels: cell (10, 20) lies at 10 * 20 - 10 = 190 and 20 * 20 - 10
    // = 390.
    EXPECT_EQ(c.position, (TPoint2{p.cell.x * 20.0f - 10, p.cell.y * 20.0f - 10}));
    EXPECT_EQ(c.walkto, p.cell);
    EXPECT_EQ(c.lastpos, p.cell);
    EXPECT_EQ(c.walkpixel, (TPoint2{0, 0}));
    EXPECT_EQ(c.nextstep, (TPoint{0, 0}));
    EXPECT_EQ(c.aktion, 17) << "the return animation comes back";
    EXPECT_EQ(c.aktionbackup, 0);
    EXPECT_EQ(c.zustandspeicher[1], 0);
    EXPECT_EQ(engine->script.waits.general, 1);
}

// Relative cells count from bob's place in the room he leaves: (6, 5) with +4 and +1 is (10, 6). A
// solid character also takes the cells left and right of it, so 19 to 21 in row 20 are refused
// while (22, 20) and (21, 21) are free. Bob's own neighbouring cell counts too: (7, 5) in the hall
// is refused. Column 193 is past the last one, 192, and 0 lies before the first.
INSTANTIATE_TEST_SUITE_P(
    Cells, CharsBeamto,
    testing::Values(BeamCase{"Free", "beamto (bob; YARD; 10; 20; 1)", true, {10, 20}},
                    BeamCase{"Relative", "beamto (bob; yard; +4; +1)", true, {10, 6}},
                    BeamCase{"BesideInAnotherRow", "beamto (bob; yard; 21; 21)", true, {21, 21}},
                    BeamCase{"TwoColumnsAway", "beamto (bob; yard; 22; 20)", true, {22, 20}},
                    BeamCase{"OnAGhost", "beamto (bob; yard; 30; 20)", true, {30, 20}},
                    BeamCase{"Blocked", "beamto (bob; yard; 10; 10)", false, {}},
                    BeamCase{"Occupied", "beamto (bob; yard; 20; 20)", false, {}},
                    BeamCase{"RightOfSomeone", "beamto (bob; yard; 21; 20)", false, {}},
                    BeamCase{"LeftOfSomeone", "beamto (bob; yard; 19; 20)", false, {}},
                    BeamCase{"BesideItself", "beamto (bob; hall; 7; 5)", false, {}},
                    BeamCase{"OutsideTheMap", "beamto (bob; yard; 193; 5)", false, {}},
                    BeamCase{"ZeroColumn", "beamto (bob; yard; 0; 5)", false, {}},
                    BeamCase{"NoSuchRoom", "beamto (bob; attic; 10; 20)", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharsCommands, BeamtoWithAFacingDropsThePendingOne) {
    addRoom("yard");
    // A facing still pending from earlier. If it survived the move, it could turn bob away from
    // the 4 given here.
    ch(bob).lookto = 2;
    run("beamto (bob; yard; 10; 20; 4)");
    EXPECT_EQ(ch(bob).startdirection, 4);
    EXPECT_EQ(ch(bob).lookto, kNoLookTo);
    run("beamto (bob; yard; 12; 20)");
    EXPECT_EQ(ch(bob).startdirection, 4);
}

// --- runspeed, jiggle ---------------------------------------------------------------------

TEST_F(CharsCommands, RunspeedIsLimitedTo50To300Percent) {
    struct Case {
        const char* argument;
        double factor;
    };
    // Order matters: the cases share one engine, and text that is no number leaves the 1.5 set by
    // the case before. 20 percent is raised to 50, and 1000 is cut to 300.
    const Case cases[] = {{"20", 0.5}, {"1000", 3.0}, {" 150 ", 1.5}, {"abc", 1.5}, {"", 1.5}};
    for (const Case& c : cases) {
        run(std::string("runspeed (") + c.argument + ")");
        EXPECT_DOUBLE_EQ(engine->characters.RunFactor, c.factor) << c.argument;
    }
}

TEST_F(CharsCommands, JiggleShakesThenFadesOverItsLastStrengthTicks) {
    // A decimal comma is accepted. 1.5 seconds at 50 ticks a second make 75 ticks, and a strength
    // of 0 falls back to 10.
    run("jiggle (1,5; 0)");
    const CharacterState& s = engine->characters;
    EXPECT_EQ(s.shakeTicks, 75);
    EXPECT_EQ(s.shakeStrength, 10);
    EXPECT_EQ(std::abs(s.ShakeOffset.x), 10);
    EXPECT_EQ(s.ShakeOffset.y, 10);

    std::vector<int> sizes;
    for (int t = 0; t < 77; ++t) {
        jiggleStep(*engine);
        EXPECT_EQ(std::abs(s.ShakeOffset.x), std::abs(s.ShakeOffset.y)) << "tick " << t;
        sizes.push_back(std::abs(s.ShakeOffset.x));
    }
    // Each step uses the smaller of the strength and the ticks left before it counts down. Step 1
    // sees 75 and step 66 sees 10, which makes 66 full shakes; step 67 sees 9 and step 76 sees 0.
    // One more step at rest gives 66 + 10 + 1 = 77.
    std::vector<int> expected(66, 10);
    for (int k = 9; k >= 0; --k)
        expected.push_back(k);
    expected.push_back(0);
    EXPECT_EQ(sizes, expected);
    EXPECT_EQ(s.shakeTicks, 0);
}

TEST_F(CharsCommands, JiggleStrengthAndSkip) {
    struct Case {
        const char* command;
        int ticks;
        int strength;
    };
    // A strength above 50 is cut to 50, a missing one is 10 and a negative one becomes 1.
    const Case cases[] = {{"jiggle (2; 80)", 100, 50},
                          {"jiggle (2)", 100, 10},
                          {"jiggle (0.5; -5)", 25, 1},
                          {"jiggle (1; 7)", 50, 7}};
    for (const Case& c : cases) {
        run(c.command);
        EXPECT_EQ(engine->characters.shakeTicks, c.ticks) << c.command;
        EXPECT_EQ(engine->characters.shakeStrength, c.strength) << c.command;
    }
    engine->script.cutmode.incutscene = true;
    engine->script.cutmode.jumpover = true;
    // Obeyed, this would set 150 ticks; the 50 expected are those left by the last case.
    run("jiggle (3; 20)");
    EXPECT_EQ(engine->characters.shakeTicks, 50) << "ignored while a cutscene is skipped";
}

// --- switchchar, linking, zoom freeze -------------------------------------------------------

TEST_F(CharsCommands, SwitchcharExchangesPlaceLookAndBelongingsAndTheFocus) {
    const int other = addLook("other");
    const int hero = addCharacter("hero", look, "hall", {3, 4}, 3);
    // The two now stand in different rooms and wear different costumes, so each exchanged or kept
    // value can be traced to its owner.
    ch(bob).iswhere = "cellar";
    ch(bob).source = "other";
    ch(bob).sourcenum = other;
    ch(hero).inventory[1] = {"key"};
    ch(hero).inventorycount[1] = {2};
    ch(hero).walkto = {9, 9};
    ch(hero).lookto = 2;
    engine->world.globals.focusCharacter = "hero";
    const Rroomchar heroBefore = ch(hero);
    const Rroomchar bobBefore = ch(bob);

    // self is hero, who has the focus. Afterwards the focus names bob, who stands where hero
    // stood, so it stays at the same place.
    run("switchchar (self; bob)");
    EXPECT_EQ(engine->world.globals.focusCharacter, "bob");
    EXPECT_EQ(ch(bob).iswhere, "hall");
    EXPECT_EQ(ch(bob).position, heroBefore.position);
    EXPECT_EQ(ch(bob).startdirection, 3);
    EXPECT_EQ(ch(bob).walkto, (TPoint{9, 9}));
    EXPECT_EQ(ch(bob).inventory[1], (TStringList{"key"}));
    EXPECT_EQ(ch(bob).inventorycount[1], (TIntegerList{2}));
    EXPECT_EQ(ch(bob).sourcenum, other) << "the costume stays";
    EXPECT_EQ(ch(bob).lookto, kNoLookTo) << "the pending facing stays";
    EXPECT_EQ(ch(hero).iswhere, "cellar");
    EXPECT_EQ(ch(hero).position, bobBefore.position);
    EXPECT_TRUE(ch(hero).inventory[1].empty());
}

TEST_F(CharsCommands, UnlinkcharStopsFollowingAndStaysInItsCell) {
    Rroomobj& cart = engine->world.rooms[hall].objekt[1];
    cart.instance = "cart";
    run("linkchar (bob; cart)");
    ASSERT_TRUE(ch(bob).islinked);
    // Off the middle of a cell, so the cell has to be found by rounding. Adding 10 undoes the half
    // cell by which a middle lies back: 117 / 20 = 5.85 gives 6 and 98 / 20 = 4.9 gives 5.
    ch(bob).position = {107, 88};
    run("unlinkchar (bob)");
    EXPECT_FALSE(ch(bob).islinked);
    EXPECT_EQ(ch(bob).walkto, (TPoint{6, 5}));  // round(117 / 20), round(98 / 20)
}

TEST_F(CharsCommands, StopzoomingFreezesUnlessFalse) {
    // The freeze comes first so that the second command has something to undo.
    run("stopzooming (bob; yes)");
    EXPECT_TRUE(ch(bob).stopzoom);
    run("stopzooming (bob; false)");
    EXPECT_FALSE(ch(bob).stopzoom);
}

}  // namespace
}  // namespace qm
