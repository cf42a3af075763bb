/*
 * Drives characters through single engine ticks and checks how they move, turn, talk, idle, follow
 * objects and sound. Each test builds its own characters in a small world, sets their fields
 * directly or through script commands, then counts ticks, since most rules here are about the
 * exact tick on which something changes. A step moves the logical position at once and leaves a
 * display offset that shrinks to 0 over the next ticks. Script waits show as -1 while they hold
 * and 0 once released.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chars/character_basics.h"
#include "chars_world.h"
#include "media.h"
#include "script/execute.h"
#include "script_world.h"
#include "temp_dir.h"

namespace qm {
namespace {

using test::CharWorld;

// Common ground for the tests: two rooms with hall on show, so that a character put in the cellar
// is out of sight, and one costume that the characters share unless a test adds another.
class CharsMovement : public testing::Test, public CharWorld {
  protected:
    void SetUp() override {
        hall = addRoom("hall");
        cellar = addRoom("cellar");
        look = addLook("figure");
        show(hall);
    }

    int hall = 0;
    int cellar = 0;
    int look = 0;
};

// --- travel per tick ----------------------------------------------------------------------

struct TravelCase {
    const char* name;
    bool fine;
    bool running;
    // The number of entries also sets how many ticks the test runs.
    std::vector<float> offsets;  // walkpixel.x after each tick, from one cell to the right
    float rest;                  // walkrest.x once the offset reached 0
};

class CharsTravel : public CharsMovement, public testing::WithParamInterface<TravelCase> {};

// A step of one cell leaves a display offset of one cell; it relaxes by S per tick:
// S = CellSize x zoom / walkspeed, doubled in fine rooms, times RunFactor when running.
TEST_P(CharsTravel, OffsetRelaxesBySPerTick) {
    // Coarse moves 5 per tick, so 20 gives 15, 10, 5, 0. Fine starts at 10 and also moves 5, since
    // the halved cell and the doubling cancel out. Running moves 8.75: 20, 11.25, 2.5, then -6.25,
    // which is past the goal; the offset is cut to 0 and the overshoot of -6.25 goes into
    // walkrest.
    const TravelCase& p = GetParam();
    const int room = addRoom("yard", p.fine);
    const int bob = addCharacter("bob", look, "yard", {6, 5});
    const float cell = p.fine ? 10.0f : 20.0f;
    ch(bob).walkpixel = {cell, 0.0f};
    ch(bob).nextstep = {1, 0};
    ch(bob).isrunning = p.running;
    ch(bob).moveable = false;  // no new step: only the offset moves
    show(room);

    std::vector<float> seen;
    for (std::size_t i = 0; i < p.offsets.size(); ++i) {
        tick();
        seen.push_back(ch(bob).walkpixel.x);
    }
    // The vectors are compared without tolerance, which works because every listed offset has an
    // exact float value.
    EXPECT_EQ(seen, p.offsets);
    EXPECT_FLOAT_EQ(ch(bob).walkrest.x, p.rest);
    EXPECT_EQ(ch(bob).walkpixel.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, CharsTravel,
    testing::Values(TravelCase{"Coarse", false, false, {15, 10, 5, 0}, 0},
                    TravelCase{"Fine", true, false, {5, 0}, 0},
                    TravelCase{"CoarseRunning", false, true, {11.25f, 2.5f, 0}, -6.25f}),
    [](const auto& info) { return std::string(info.param.name); });

// --- facing and turning -------------------------------------------------------------------

struct FacingCase {
    const char* name;
    // Facings are numbered 1 down, 2 up, 3 right and 4 left, here and in the tests below.
    int from;
    TPoint step;
    int first;  // facing after the first tick
    int final;  // facing once a turn through a side facing is over
};

class CharsFacing : public CharsMovement, public testing::WithParamInterface<FacingCase> {};

TEST_P(CharsFacing, LastStepSetsTheFacing) {
    const FacingCase& p = GetParam();
    const int bob = addCharacter("bob", look, "hall", {6, 5}, p.from);
    ch(bob).nextstep = p.step;
    ch(bob).moveable = false;

    // With a reversal such as 4 to 3, ticks 1 to 3 show the side facing 1 and tick 4 shows 3.
    // Where no reversal is needed, first and final are equal and the same checks prove that the
    // facing stays put.
    tick();
    EXPECT_EQ(ch(bob).startdirection, p.first);
    tick(2);
    EXPECT_EQ(ch(bob).startdirection, p.first) << "a turn is held for three ticks";
    tick();
    EXPECT_EQ(ch(bob).startdirection, p.final);
}

// The longer axis does not simply win: {-2, 1} goes further left than down yet faces down, while
// {2, 1} faces right. SteepDownFacesDown starts at 3 and reaches 1 on the first tick, because a
// quarter turn needs no facing in between.
INSTANTIATE_TEST_SUITE_P(Steps, CharsFacing,
                         testing::Values(
                             // Reversals turn through a side facing.
                             FacingCase{"LeftToRightThroughDown", 4, {1, 0}, 1, 3},
                             FacingCase{"RightToLeftThroughUp", 3, {-1, 0}, 2, 4},
                             FacingCase{"UpToDownThroughLeft", 2, {0, 1}, 4, 1},
                             FacingCase{"DownToUpThroughRight", 1, {0, -1}, 3, 2},
                             // Diagonal and double steps: the signed comparisons decide.
                             FacingCase{"DownRightFacesDown", 1, {1, 1}, 1, 1},
                             FacingCase{"DownLeftFacesDown", 1, {-1, 1}, 1, 1},
                             FacingCase{"FarDownLeftFacesDown", 1, {-2, 1}, 1, 1},
                             FacingCase{"SteepDownFacesDown", 3, {1, 2}, 1, 1},
                             FacingCase{"UpRightFacesUp", 2, {1, -1}, 2, 2},
                             FacingCase{"FarUpRightFacesUp", 2, {2, -1}, 2, 2},
                             FacingCase{"UpLeftFacesUp", 2, {-1, -1}, 2, 2},
                             FacingCase{"FlatRightFacesRight", 3, {2, 1}, 3, 3},
                             FacingCase{"FlatLeftFacesLeft", 4, {-2, -1}, 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- pending facing and the wait release --------------------------------------------------

TEST_F(CharsMovement, PendingFacingDelaysTheWaitRelease) {
    const int bob = addCharacter("bob", look, "hall", {6, 5}, 1);
    // The wait is stored for the context that issues the command, so the command has to run as
    // Main for waits.main to be the one that is held.
    engine->script.runContext = RunContext::Main;
    ExecuteCommand(*engine, "walkto (bob; +0; +0; 2)");  // already there, then face up
    engine->script.runContext = RunContext::Action;
    ASSERT_EQ(engine->script.waits.main, -1);
    ASSERT_EQ(ch(bob).lookto, 2);

    for (int t = 1; t <= 3; ++t) {
        tick();
        EXPECT_EQ(ch(bob).startdirection, 3) << "turning through right, tick " << t;
        EXPECT_EQ(engine->script.waits.main, -1) << "still turning, tick " << t;
    }
    // The fourth tick ends the turn from 1 to 2, and only then are the pending facing cleared and
    // the script released, all within the same tick.
    tick();
    EXPECT_EQ(ch(bob).startdirection, 2);
    EXPECT_EQ(ch(bob).lookto, kNoLookTo);
    EXPECT_EQ(engine->script.waits.main, 0);
    EXPECT_FALSE(ch(bob).dowait4);
}

// --- talking ------------------------------------------------------------------------------

TEST_F(CharsMovement, SpeakingSwapsStandingForTalkingWhenTheCostumeHasIt) {
    const int silent = addLook("silent");
    // Without a picture in its first frame, animation 7 counts as absent from this costume.
    engine->world.looks[silent].frame.at(7, 1)->image1.clear();
    const int bob = addCharacter("bob", look, "hall", {6, 5}, 1);
    const int tom = addCharacter("tom", silent, "hall", {12, 5}, 1);
    for (int slot : {bob, tom})
        ch(slot).speaktime = 2;

    tick();
    EXPECT_EQ(ch(bob).aktion, 7);
    EXPECT_EQ(ch(tom).aktion, 1) << "no talking animation 7: keeps standing";
    // The count goes 2, 1, 0, and the tick that reaches 0 already restores standing.
    tick();
    EXPECT_EQ(ch(bob).speaktime, 0);
    EXPECT_EQ(ch(bob).aktion, 1);
}

// --- idle ---------------------------------------------------------------------------------

TEST_F(CharsMovement, IdleAnimationsFourTimesTheFirstThenTheSecond) {
    setAnimation(look, 13, 2, 5);
    setAnimation(look, 14, 2, 5);
    const int bob = addCharacter("bob", look, "hall", {6, 5}, 3);
    ch(bob).hasbored = true;

    // Just before an idle animation the character turns to the front.
    ch(bob).boredcount1 = 2;
    // The countdown drops from 2 to 1 here, one tick before an idle animation would start, and the
    // facing changes from 3 to 1.
    tick();
    EXPECT_EQ(ch(bob).startdirection, 1);
    EXPECT_EQ(ch(bob).lookto, kNoLookTo);

    std::vector<int> idles;
    for (int i = 0; i < 5; ++i) {
        // Each round puts bob back to standing by hand, one tick short of idling. Clearing
        // aktionbackup first proves that the tick itself writes the 1 checked below.
        ch(bob).aktion = 1;
        ch(bob).aktionbackup = 0;
        ch(bob).boredcount1 = 1;
        tick();
        idles.push_back(ch(bob).aktion);
        EXPECT_EQ(ch(bob).aktionbackup, 1) << "returns to standing";
        // Starting an idle animation also sets a new countdown, which must lie between 1000 and
        // 1249.
        EXPECT_GE(ch(bob).boredcount1, 1000);
        EXPECT_LE(ch(bob).boredcount1, 1249);
    }
    EXPECT_EQ(idles, (std::vector<int>{13, 13, 13, 13, 14}));
}

TEST_F(CharsMovement, CutsceneAndFadesHoldTheIdleCountdown) {
    setAnimation(look, 13, 1, 5);
    const int bob = addCharacter("bob", look, "hall", {6, 5});
    ch(bob).hasbored = true;
    ch(bob).boredcount1 = 3;
    // The result is remembered across the ticks, because an idle animation may be over again
    // before the last one.
    auto idlesWithin = [&](int ticks) {
        bool idled = false;
        for (int t = 0; t < ticks; ++t) {
            tick();
            idled = idled || ch(bob).aktion == 13;
        }
        return idled;
    };

    // The count would run out after 3 ticks if it were not held. The 1300 ticks also exceed the
    // longest countdown of 1249, so a freshly set one could not hide a failure.
    engine->script.cutmode.incutscene = true;
    EXPECT_FALSE(idlesWithin(1300));
    EXPECT_EQ(ch(bob).boredcount1, 999) << "held at 1000, then counted once";
    engine->script.cutmode.incutscene = false;
    engine->tick.ScreenState = ScreenState::fadein;
    EXPECT_FALSE(idlesWithin(1300));
    engine->tick.ScreenState = ScreenState::voll;
    // The count was left at 999 by the cutscene and held during the fade, so 1000 ticks are enough
    // to use it up.
    EXPECT_TRUE(idlesWithin(1000));
}

// --- who takes part -----------------------------------------------------------------------

TEST_F(CharsMovement, SlotsAbove127NeverMoveOrAnimate) {
    // Slot 128 is the first one left out. It gets an offset, a target, speaking time and an
    // animation step, each of which would change within ten ticks in a lower slot.
    const int high = addCharacter("ghost", look, "hall", {6, 5}, 1, 128);
    ch(high).walkpixel = {20, 0};
    ch(high).walkto = {9, 5};
    ch(high).speaktime = 5;
    ch(high).anistep[1] = 1;
    tick(10);
    EXPECT_EQ(ch(high).walkpixel.x, 20.0f);
    EXPECT_EQ(ch(high).speaktime, 5);
    EXPECT_EQ(ch(high).anistep[1], 1);
    EXPECT_EQ(ch(high).lastpos, (TPoint{6, 5}));
}

TEST_F(CharsMovement, OtherRoomsReleaseWaitsButRunNoFrameScripts) {
    // Both characters wear this costume, so the script is attached to tom's frame too. Three ticks
    // must give 3; a count of 6 would mean that the hidden room ran it as well.
    engine->world.looks[look].frame.at(1, 1)->skriptzeile = "setnum (frames; +1)";
    addCharacter("bob", look, "hall", {6, 5});
    const int away = addCharacter("tom", look, "cellar", {6, 5});
    ch(away).dowait2 = true;
    engine->script.waits.loop1 = -1;
    tick(3);
    EXPECT_EQ(test::numberOf(*engine, "frames"), 3) << "bob's frame 1 shows on every tick";
    EXPECT_EQ(engine->script.waits.loop1, 0) << "tom stands in the cellar: the wait ends";
    EXPECT_FALSE(ch(away).dowait2);
}

// --- linked objects and size ----------------------------------------------------------------

TEST_F(CharsMovement, LinkedCharacterMovesByTheObjectsRoundedMovement) {
    // The object stands in the cellar and bob in the hall: the link works across rooms.
    Rroomobj& cart = engine->world.rooms[cellar].objekt[1];
    cart.instance = "cart";
    cart.position = {100.0f, 50.0f};
    const int bob = addCharacter("bob", look, "hall", {6, 5});
    ExecuteCommand(*engine, "linkchar (bob; cart)");
    ASSERT_TRUE(ch(bob).islinked);
    const TPoint2 start = ch(bob).position;

    // The movement is taken between rounded positions: 107 - 100 gives +7 and 48 - 50 gives -2,
    // not +7.4 and -2.5.
    cart.position = {107.4f, 47.5f};  // rounds to (107, 48)
    tick();
    EXPECT_EQ(ch(bob).position, (TPoint2{start.x + 7, start.y - 2}));
    // The object has not moved since the previous tick, so nothing may be added again.
    tick();
    EXPECT_EQ(ch(bob).position, (TPoint2{start.x + 7, start.y - 2})) << "no further movement";
    EXPECT_EQ(ch(bob).aktion, 1) << "a linked character does not walk";

    ExecuteCommand(*engine, "walkto (bob; 20; 5)");
    EXPECT_EQ(ch(bob).walkto, (TPoint{6, 5})) << "linked characters ignore walking commands";
}

TEST_F(CharsMovement, CharzoomFadesOnePercentPerTick) {
    const int bob = addCharacter("bob", look, "hall", {6, 5});
    // Equal values mean that no fade is under way before the command.
    ch(bob).charzoom_ist = ch(bob).charzoom_soll = 100;
    ExecuteCommand(*engine, "charzoom (bob; 97; fade)");
    EXPECT_EQ(ch(bob).charzoom_ist, 100);
    tick(2);
    EXPECT_EQ(ch(bob).charzoom_ist, 98);
    // Only one of these five ticks changes the value, from 98 to 97; the fade must not run past
    // its target. Without the fade word, the next command takes effect before any tick.
    tick(5);
    EXPECT_EQ(ch(bob).charzoom_ist, 97);
    ExecuteCommand(*engine, "charzoom (bob; 120)");
    EXPECT_EQ(ch(bob).charzoom_ist, 120);
}

// --- walk sound ---------------------------------------------------------------------------

TEST_F(CharsMovement, WalkSoundLoopsWhileMovingAndStopsOnArrival) {
    test::TempDir dir;
    const std::filesystem::path file = dir.path() / "step.wav";
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before openSound reads it.
    std::ofstream(file, std::ios::binary) << fixture::encodeWav(fixture::Tone{});
    const int bob = addCharacter("bob", look, "hall", {6, 5});
    Rroomchar& c = ch(bob);
    std::string error;
    c.walksound = c.walksound_decode =
        engine->audio->openSound(file, SilenceTail::WholeBuffer, error);
    ASSERT_NE(c.walksound, 0u) << error;
    c.walksound_on = true;
    c.walkpixel = {20, 0};  // half way into a step
    c.nextstep = {1, 0};
    const Mixer& audio = *engine->audio;

    // At 5 per tick the offset is 15 after this tick, so bob is still moving. Three more ticks
    // bring it to 0, which ends the loop.
    tick();
    EXPECT_TRUE(audio.status(c.walksound).playing);
    EXPECT_TRUE(audio.status(c.walksound).looping);
    EXPECT_TRUE(c.iswalking);
    tick(3);
    EXPECT_FALSE(audio.status(c.walksound).decoding) << "the file ends; its silence tail plays";
    EXPECT_FALSE(c.iswalking);
}

// --- walking with the step decision ---------------------------------------------------------
// These follow routes planned by the step decision and path search.

TEST_F(CharsMovement, OneCellStepJumpsThePositionAndCarriesTheOffset) {
    const int bob = addCharacter("bob", look, "hall", {6, 5}, 3);
    const float x = ch(bob).position.x;
    ExecuteCommand(*engine, "walkto (bob; 7; 5)");

    // Bob already faces right, so no turn comes first. This tick takes the step and sets the full
    // offset of 20, and the four ticks after it only reduce that offset.
    tick();
    EXPECT_EQ(ch(bob).position.x, x + 20) << "the position jumps a whole cell at once";
    EXPECT_EQ(ch(bob).walkpixel.x, 20.0f);
    EXPECT_EQ(ch(bob).aktion, 6);
    std::vector<float> offsets;
    for (int t = 0; t < 4; ++t) {
        tick();
        offsets.push_back(ch(bob).walkpixel.x);
    }
    EXPECT_EQ(offsets, (std::vector<float>{15, 10, 5, 0}));
    EXPECT_EQ(ch(bob).aktion, 3) << "stands on the tick the offset reaches 0";
    EXPECT_EQ(ch(bob).lastpos, (TPoint{7, 5}));
}

TEST_F(CharsMovement, CharactersWalkAcrossOpenRoomsInAnyRoom) {
    const int bob = addCharacter("bob", look, "hall", {6, 5});
    const int tom = addCharacter("tom", look, "cellar", {30, 20});
    ExecuteCommand(*engine, "walkto (bob; 16; 9)");
    ExecuteCommand(*engine, "walkto (tom; 22; 24)");
    // A generous limit: bob has ten columns to cross at roughly five ticks per cell, so both walks
    // are long finished.
    tick(200);
    EXPECT_EQ(cell(bob), (TPoint{16, 9}));
    EXPECT_EQ(ch(bob).walkpixel, (TPoint2{0, 0}));
    EXPECT_TRUE(isStandingAnimation(ch(bob).aktion));
    selectCellSize(*engine);
    EXPECT_EQ(ch(tom).lastpos, (TPoint{22, 24})) << "tom walks although the cellar is not shown";
}

}  // namespace
}  // namespace qm
