/*
 * Drives character animation tick by tick in a small test world and checks which animation and
 * frame are current. A script command such as setchar selects an animation and may queue others;
 * the ticks then advance its frames, move on to the queued animation and finally return to the one
 * in aktionbackup. aktion holds the current animation number and anipos, indexed by that number,
 * the frame within it, so several animations can keep a position at once. The mirror cases check
 * which view of a character its reflection shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/character_basics.h"
#include "chars_world.h"
#include "script/execute.h"

namespace qm {
namespace {

using test::CharWorld;

class CharsAnimation : public testing::Test, public CharWorld {
  protected:
    void SetUp() override {
        show(addRoom("hall"));
        look = addLook("figure");
        bob = addCharacter("bob", look, "hall", {6, 5}, 1);
    }

    // The frame shown (aktion, frame) after each of `ticks` ticks, the state before included.
    std::vector<std::pair<int, int>> frames(int ticks) {
        std::vector<std::pair<int, int>> shown;
        auto record = [&] { shown.emplace_back(ch(bob).aktion, ch(bob).anipos[ch(bob).aktion]); };
        record();
        for (int t = 0; t < ticks; ++t) {
            tick();
            record();
        }
        return shown;
    }

    int look = 0;
    int bob = 0;
};

// --- frame advance, queue and return --------------------------------------------------------

struct SequenceCase {
    const char* name;
    const char* command;
    // Starts with the state right after the command, so n entries take n - 1 ticks.
    std::vector<std::pair<int, int>> shown;
};

class CharsAnimationSequence : public CharsAnimation,
                               public testing::WithParamInterface<SequenceCase> {};

// Extra animation 1 (17) has 3 frames of 2 ticks; extra animation 2 (18) one frame of 1 tick.
TEST_P(CharsAnimationSequence, FramesShowForTheirDelayThenTheNextAnimationFollows) {
    setAnimation(look, 17, 3, 2);
    setAnimation(look, 18, 1, 1);
    ExecuteCommand(*engine, GetParam().command);
    // Three frames of 2 ticks last 6 ticks, so the seventh entry is the first after animation 17:
    // standing (1), or the queued 18, which holds for its single tick before standing.
    EXPECT_EQ(frames(static_cast<int>(GetParam().shown.size()) - 1), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CharsAnimationSequence,
    testing::Values(SequenceCase{"ReturnsToStanding",
                                 "setchar (bob; 1)",
                                 {{17, 1}, {17, 1}, {17, 2}, {17, 2}, {17, 3}, {17, 3}, {1, 1}}},
                    SequenceCase{
                        "QueueFirst",
                        "setchar (bob; 1; 2)",
                        {{17, 1}, {17, 1}, {17, 2}, {17, 2}, {17, 3}, {17, 3}, {18, 1}, {1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharsAnimation, RunningShortensTheFrameDelay) {
    setAnimation(look, 4, 2, 4);  // walking down: 2 frames of 4 ticks, 2 when running at 1.75
    ch(bob).aktion = 4;
    ch(bob).isrunning = true;
    ch(bob).moveable = false;  // keeps the animation: no step ends the run
    ch(bob).aktionbackup = 4;  // not replaced by the standing animation
    // 4 ticks / 1.75 is about 2.3, which comes to 2 whole ticks a frame. After frame 2 the walk
    // starts over at 1 because the return animation is the same one.
    EXPECT_EQ(frames(4),
              (std::vector<std::pair<int, int>>{{4, 1}, {4, 1}, {4, 2}, {4, 2}, {4, 1}}));
}

TEST_F(CharsAnimation, FrameScriptsRunWhenTheirFrameShows) {
    setAnimation(look, 17, 2, 2);
    // The script adds 1 rather than setting a value, so running on both ticks of its frame would
    // leave 2 and fail the test.
    engine->world.looks[look].frame.at(17, 1)->skriptzeile = "setnum (first; +1)";
    engine->world.looks[look].frame.at(17, 2)->skriptzeile = "setnum (second; +1)";
    ExecuteCommand(*engine, "setchar (bob; 1)");
    tick(4);  // frame 1 (2 ticks), frame 2 (2 ticks), then back to standing
    const World& w = engine->world;
    EXPECT_EQ(w.gameints.get(findGameInt(w, "first")).wert, 1);
    EXPECT_EQ(w.gameints.get(findGameInt(w, "second")).wert, 1);
}

// --- setchar ------------------------------------------------------------------------------

struct SetcharCase {
    const char* name;
    const char* command;
    int aktion;        // afterwards; 1 when nothing happens
    int backup;        // aktionbackup afterwards
    int firstQueued;   // zustandspeicher[1]
    int secondQueued;  // zustandspeicher[2]
};

class CharsSetchar : public CharsAnimation, public testing::WithParamInterface<SetcharCase> {};

TEST_P(CharsSetchar, SelectsAnimationAndQueue) {
    // Numbers in the command lie 16 below the animation: -3 gives 13, -9 gives 7 and 2 gives 18.
    // Of the extras only 17 to 20 get frames here, so setchar 5, animation 21, finds an empty one
    // and changes nothing.
    for (int anim : {13, 14, 15, 16, 17, 18, 19, 20})
        setAnimation(look, anim, 1, 5);
    // Extra 2 is animation 18. The commands ask for it as WAVE and wave, so the case of the name
    // must not matter.
    engine->world.looks[look].extranames[2] = "Wave";
    const SetcharCase& p = GetParam();
    ExecuteCommand(*engine, p.command);
    EXPECT_EQ(ch(bob).aktion, p.aktion);
    // The backup tells a refused command, which leaves 0, from one that restarts standing and sets
    // 1; aktion is 1 in both.
    EXPECT_EQ(ch(bob).aktionbackup, p.backup);
    EXPECT_EQ(ch(bob).zustandspeicher[1], p.firstQueued);
    EXPECT_EQ(ch(bob).zustandspeicher[2], p.secondQueued);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CharsSetchar,
    testing::Values(SetcharCase{"Idle", "setchar (bob; -3)", 13, 1, 0, 0},
                    SetcharCase{"SecondIdle", "setchar (bob; -2)", 14, 1, 0, 0},
                    SetcharCase{"ExtraWithQueue", "setchar (bob; 2; 3; 4)", 18, 1, 19, 20},
                    SetcharCase{"ExtraName", "setchar (bob; WAVE; wave)", 18, 1, 18, 0},
                    SetcharCase{"Talking", "setchar (bob; -9)", 7, 1, 0, 0},
                    SetcharCase{"BeyondExtras", "setchar (bob; 25)", 1, 0, 0, 0},
                    SetcharCase{"EmptyAnimation", "setchar (bob; 5)", 1, 0, 0, 0},
                    SetcharCase{"LongTextRestarts", "setchar (bob; dance)", 1, 1, 0, 0},
                    SetcharCase{"Nobody", "setchar (nobody; -3)", 1, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharsAnimation, SetcharDuringACutsceneSkipDoesNothing) {
    // The animation has a frame, so outside a skip the command would give 13; only the skip can
    // keep bob standing.
    setAnimation(look, 13, 1, 5);
    engine->script.cutmode.incutscene = true;
    engine->script.cutmode.jumpover = true;
    ExecuteCommand(*engine, "setchar (bob; -3)");
    EXPECT_EQ(ch(bob).aktion, 1);
}

TEST_F(CharsAnimation, AWalkEndsAPlayedAnimation) {
    // At 30 ticks it is far longer than the two ticks of this test, so it cannot end by itself.
    setAnimation(look, 17, 3, 10);
    ExecuteCommand(*engine, "setchar (bob; 1)");
    ch(bob).walkpixel = {20, 0};  // the character is taking a step
    tick();
    EXPECT_EQ(ch(bob).aktion, 17) << "the animation plays while the step is under way";
    ExecuteCommand(*engine, "walkto (bob; 9; 5; dontwait)");
    EXPECT_EQ(ch(bob).aktionbackup, 0) << "a walk ends the return";
    tick();
    EXPECT_EQ(ch(bob).aktion, 4) << "walking animation (facing down)";
}

// --- mirror views -------------------------------------------------------------------------

struct MirrorCase {
    int animation;
    bool useleft;
    bool speaking;
    int view;
};

TEST(CharsMirrorView, FrontAndBackExchangeAndTalkingFallsBack) {
    Rcharacter costume;
    // Only this talking view has an image, so a speaking back view (2) is mirrored as 7, while a
    // speaking front view (1) finds no talking back view and falls to the silent 2.
    costume.frame.at(7, 1)->image1 = "talk_front";  // talking facing down only
    const MirrorCase cases[] = {
        {1, false, false, 2},  {2, false, false, 1},   {3, false, false, 3},  {3, true, false, 33},
        {6, true, false, 34},  {33, true, false, 3},   {36, true, false, 12}, {33, false, false, 2},
        {13, false, false, 2}, {16, false, false, 16}, {40, false, false, 0}, {0, false, false, 0},
        {2, false, true, 7},   {1, false, true, 2},    {5, false, true, 1},   {4, false, true, 2},
    };
    for (const MirrorCase& c : cases) {
        // One costume serves every case, so this is written each time. It decides the side views:
        // 3 stays 3 without it and becomes 33 with it.
        costume.useleft = c.useleft;
        EXPECT_EQ(mirrorAnimation(costume, c.animation, c.speaking), c.view)
            << c.animation << (c.useleft ? " useleft" : "") << (c.speaking ? " speaking" : "");
    }
}

TEST_F(CharsAnimation, MirrorPartnerAdvancesAlongside) {
    // One frame a tick takes the slot of animation 2 from frame 1 to 3 in two ticks, while bob
    // himself stays in animation 1.
    setAnimation(look, 2, 3, 1);  // the back view, seen in a mirror of a character facing down
    tick(2);
    EXPECT_EQ(ch(bob).aktion, 1);
    EXPECT_EQ(ch(bob).anipos[2], 3);
    tick();
    EXPECT_EQ(ch(bob).anipos[2], 1) << "restarts at its end";
}

}  // namespace
}  // namespace qm
