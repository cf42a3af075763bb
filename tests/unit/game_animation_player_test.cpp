/*
 * Runs the playanimation and stopanimation script commands on a real engine and checks the
 * animation state they leave behind. A command extracts the matching frames from gfx.dat into the
 * work folder and loads them as image records, and animationPlayerStep then moves the position on
 * by one tick. The tests follow the shown frame, the wait set for the calling script stream, the
 * placement, and the unloading of frames at the end, on a stop or on a replacement.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/animation_player.h"
#include "game/engine.h"
#include "media.h"
#include "render/image_store.h"
#include "script/execute.h"
#include "temp_dir.h"
#include "zip_writer.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// The height is fixed because the tests tell frames apart by width alone.
std::string png(int width) {
    return fixture::encodePng({.width = width, .height = 4});
}

// gfx.dat holds the three frames of "intro", listed out of order and told apart by their
// widths (11, 12, 13), one frame of "outro" and a room picture.
class RenderAnimation : public testing::Test {
  protected:
    // Folders, game size and archive must be ready before a command runs, because playanimation
    // reads all three. The game size becomes the display rectangle when a command gives no
    // placement.
    RenderAnimation() {
        engine->folders.exe = dir.path();
        engine->folders.data = dir / "data";
        engine->folders.work = dir / "work";
        engine->world.globals.GameWidth = 640;
        engine->world.globals.GameHeight = 480;
        fs::create_directories(engine->folders.data);
        fs::create_directories(engine->folders.work);
        fixture::writeZip(engine->folders.data / "gfx.dat", {{"intro_02.png", png(12)},
                                                             {"Intro_03.png", png(13)},
                                                             {"intro_01.png", png(11)},
                                                             {"outro_01.png", png(20)},
                                                             {"hall.png", png(30)}});
    }

    void run(const std::string& command) { ExecuteCommand(*engine, command); }
    // Returns a reference to the live state, so each call shows what the last command or tick did.
    const Rmovie& movie() const { return engine->animation; }
    // The width of the frame the animation shows, which tells which frame it is.
    int shownWidth() const { return engine->images.records[movie().images[movie().anipos]].width; }
    // A record with id -1 is free. Counting the others reveals frames that stay loaded after their
    // animation has gone.
    int usedRecords() const {
        int used = 0;
        for (const Rimg& r : engine->images.records)
            used += r.id != -1;
        return used;
    }

    test::TempDir dir;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(RenderAnimation, StartsWithTheFramesInNameOrder) {
    run("playanimation(Intro)");
    EXPECT_TRUE(movie().active);
    EXPECT_EQ(movie().name, "intro");
    ASSERT_EQ(movie().count, 3);
    EXPECT_EQ(movie().fps, 12);
    // The step is the speed divided by 50, in frames per tick: 12 / 50 = 0.24.
    EXPECT_DOUBLE_EQ(movie().step, 0.24);
    EXPECT_EQ(movie().anipos, 1);
    // Starting at 0.51 rather than 1 still rounds to frame 1, and gives that frame its share of
    // ticks before the position reaches frame 2.
    EXPECT_DOUBLE_EQ(movie().anistep, 0.51);
    EXPECT_FALSE(movie().backwards);
    EXPECT_EQ(movie().display, (TRect{0, 0, 640, 480}));
    // The key is "ani_" plus the member name in its own spelling, so the third keeps its capital
    // letter although matching and sorting ignore case.
    const std::vector<std::string> keys{"ani_intro_01.png", "ani_intro_02.png", "ani_Intro_03.png"};
    for (int i = 1; i <= 3; ++i) {
        const Rimg& frame = engine->images.records[movie().images[i]];
        EXPECT_EQ(frame.name, keys[i - 1]);
        EXPECT_EQ(frame.width, 10 + i);
    }
    // Frames are stored from index 1, and the entry after the last one is -1.
    EXPECT_EQ(movie().images[4], -1);
    // Only the matching members were extracted, into the ani folder.
    EXPECT_TRUE(fs::exists(engine->folders.work / "ani" / "intro_01.png"));
    EXPECT_FALSE(fs::exists(engine->folders.work / "ani" / "outro_01.png"));
    EXPECT_FALSE(fs::exists(engine->folders.work / "intro_01.png"));
}

struct PlayCase {
    const char* command;
    std::vector<int> shown;  // frame after each tick; 0: the animation has stopped
};

class RenderAnimationTicks : public RenderAnimation,
                             public testing::WithParamInterface<PlayCase> {};

TEST_P(RenderAnimationTicks, FramesAdvanceByRoundedPosition) {
    run(GetParam().command);
    ASSERT_EQ(movie().count, 3);
    std::vector<int> shown;
    for (std::size_t tick = 0; tick < GetParam().shown.size(); ++tick) {
        // The tick comes before the reading, so the list begins with the frame after one step and
        // not with the starting frame.
        animationPlayerStep(*engine);
        // Widths 11 to 13 become frames 1 to 3. The active check has to come first: after a stop
        // the image entries are -1 and can't be used as a record index.
        shown.push_back(movie().active ? shownWidth() - 10 : 0);
    }
    EXPECT_EQ(shown, GetParam().shown);
    // Stopped by itself: idle, frames unloaded.
    EXPECT_FALSE(movie().active);
    EXPECT_EQ(movie().count, 0);
    EXPECT_EQ(movie().name, "");
    EXPECT_EQ(movie().images[1], -1);
    EXPECT_EQ(usedRecords(), 0);
}

// Backwards the position runs 2.99, 2.49, 1.99, 1.49, 0.99 and ends at 0.49, which rounds to 0. At
// one frame per tick it runs 1.51, 2.51 and ends at 3.51, which rounds to 4, past the third frame.
INSTANTIATE_TEST_SUITE_P(Speeds, RenderAnimationTicks,
                         testing::Values(
                             // 0.51 + 0.24 per tick: 0.75 and 0.99 still round to 1, 1.71 is the
                             // first to give 2, and 3.63 is past the last frame.
                             PlayCase{"playanimation(intro)",
                                      {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 0}},
                             // Backwards from 3.49 at half a frame per tick.
                             PlayCase{"playanimation(intro;-25)", {3, 2, 2, 1, 1, 0}},
                             // Above 50 plays at 50: one frame per tick.
                             PlayCase{"playanimation(intro;100)", {2, 3, 0}}));

// The ticks are expected in the one counter that belongs to the context, and the other counters
// must stay 0.
struct WaitCase {
    const char* command;
    RunContext context;
    int ticks;
};

class RenderAnimationWait : public RenderAnimation, public testing::WithParamInterface<WaitCase> {
  protected:
    // The general, main, loop1 and loop2 counters and function slot 2's.
    std::vector<int> counters() const {
        const ScriptState& s = engine->script;
        return {s.waits.general, s.waits.main, s.waits.loop1, s.waits.loop2, s.functions[2].warten};
    }
};

TEST_P(RenderAnimationWait, TheRunningStreamWaitsForTheWholeAnimation) {
    const WaitCase& c = GetParam();
    engine->script.runContext = c.context;
    // In the function context the wait goes to the slot named here. It has to be 2, since
    // counters() reads that slot.
    engine->script.CurrentFunction = 2;
    run(c.command);
    // The animation runs even in the rows that expect no wait, so a 0 there can't come from a
    // failed start.
    ASSERT_TRUE(movie().active);
    std::vector<int> expected(5, 0);
    // Action and Cutscene both fall through to index 0, the general counter.
    const int slot = c.context == RunContext::Main       ? 1
                     : c.context == RunContext::Loop1    ? 2
                     : c.context == RunContext::Loop2    ? 3
                     : c.context == RunContext::Function ? 4
                                                         : 0;
    expected[slot] = c.ticks;
    EXPECT_EQ(counters(), expected);
}

// The wait is the frame count divided by the step, whatever the direction: 3 / 1 = 3, 3 / 0.5 = 6
// and 3 / 0.02 = 150. An empty speed counts as 12. The word "wait" is found at different argument
// positions and in either case.
INSTANTIATE_TEST_SUITE_P(
    Contexts, RenderAnimationWait,
    testing::Values(WaitCase{"playanimation(intro;100;wait)", RunContext::Action, 3},
                    WaitCase{"playanimation(intro;50;WAIT)", RunContext::Cutscene, 3},
                    // 3 / 0.24 = 12.5, rounded to even.
                    WaitCase{"playanimation(intro;12;;;;wait)", RunContext::Main, 12},
                    WaitCase{"playanimation(intro;-25;wait)", RunContext::Loop1, 6},
                    WaitCase{"playanimation(intro;;wait)", RunContext::Loop2, 12},
                    WaitCase{"playanimation(intro;1;wait)", RunContext::Function, 150},
                    // No "wait", and a speed that never moves: no wait.
                    WaitCase{"playanimation(intro;100)", RunContext::Action, 0},
                    WaitCase{"playanimation(intro;0;wait)", RunContext::Action, 0}));

TEST_F(RenderAnimation, SpeedZeroHoldsTheFirstFrame) {
    // An explicit 0 differs from an omitted speed, which plays at 12. The step is 0 here, so the
    // position never leaves 0.51.
    run("playanimation(intro;0)");
    for (int i = 0; i < 100; ++i)
        animationPlayerStep(*engine);
    EXPECT_TRUE(movie().active);
    EXPECT_EQ(movie().anipos, 1);
}

TEST_F(RenderAnimation, PlacementArguments) {
    struct Case {
        const char* command;
        TRect display;
    };
    // Each missing value falls back by itself: left and top to 0, width and height to the game
    // size. A "wait" standing in a placement position counts as missing there, so the second case
    // gets left 0 but keeps top 5.
    for (const Case& c : {Case{"playanimation(intro;12;10;20;300;200)", {10, 20, 300, 200}},
                          Case{"playanimation(intro;12;wait;5)", {0, 5, 640, 480}},
                          Case{"playanimation(intro;12;;;100)", {0, 0, 100, 480}},
                          Case{"playanimation(intro;12;1;2;3;wait)", {1, 2, 3, 480}}}) {
        SCOPED_TRACE(c.command);
        run(c.command);
        EXPECT_EQ(movie().display, c.display);
    }
}

TEST_F(RenderAnimation, ANewAnimationReplacesTheRunningOne) {
    run("playanimation(intro)");
    run("playanimation(outro;50)");
    EXPECT_EQ(movie().name, "outro");
    EXPECT_EQ(movie().count, 1);
    EXPECT_EQ(usedRecords(), 1);
    // The record count alone would not tell whose frame is left, so the old frame is also looked
    // up by its key.
    EXPECT_EQ(LookupImage(*engine, "ani", "intro_01.png", false), -1);
    EXPECT_EQ(shownWidth(), 20);
}

TEST_F(RenderAnimation, StopUnloadsTheFrames) {
    run("playanimation(intro)");
    // Makes sure that frames were loaded, otherwise the count of 0 after the stop would prove
    // nothing.
    ASSERT_EQ(usedRecords(), 3);
    run("stopanimation()");
    EXPECT_FALSE(movie().active);
    EXPECT_EQ(movie().count, 0);
    EXPECT_EQ(movie().name, "");
    EXPECT_EQ(usedRecords(), 0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(movie().images[i], -1);
}

TEST_F(RenderAnimation, NothingStartsWithoutFramesOrWhileASkipRuns) {
    // The command asks for a wait, but without frames none may be set, or the script would wait
    // for an animation that isn't there. The ani folder is created all the same.
    run("playanimation(nosuch;12;wait)");
    EXPECT_FALSE(movie().active);
    EXPECT_EQ(movie().name, "");
    EXPECT_EQ(engine->script.waits.general, 0);
    EXPECT_TRUE(fs::is_directory(engine->folders.work / "ani"));

    // An empty name does not take every member of the archive.
    run("playanimation()");
    EXPECT_FALSE(movie().active);
    EXPECT_FALSE(fs::exists(engine->folders.work / "ani" / "hall.png"));

    // The first animation has to start before the skip flags are set. The second command must then
    // leave it running, neither replacing nor unloading it.
    run("playanimation(intro)");
    engine->script.cutmode.incutscene = true;
    engine->script.cutmode.jumpover = true;
    run("playanimation(outro)");
    EXPECT_EQ(movie().name, "intro");
    EXPECT_EQ(movie().count, 3);
}

}  // namespace
}  // namespace qm
