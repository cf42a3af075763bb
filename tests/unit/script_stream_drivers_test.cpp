/*
 * Runs engine ticks and checks which script streams advance: the main script, the two loop lists,
 * timers, the action and enter/exit queues, cutscenes and started functions. Each test installs
 * script lines, calls tick() and reads variables back; a line such as "setnum(n;+1)" turns into a
 * counter of how often it ran. Waits are given in seconds and counted at 50 ticks a second, which
 * is where the expected tick numbers come from. Stream positions, waits and the cutscene flags
 * outlive a tick and decide where the next one goes on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/engine.h"
#include "script/execute.h"
#include "script_world.h"

namespace qm {
namespace {

using test::addScript;
using test::numberOf;
using test::setMainScript;
using test::tick;

class ScriptStreamDrivers : public testing::Test {
  protected:
    // The state in which no stream is held back. A test that replaces the engine later does not
    // get this setting again.
    void SetUp() override { engine->tick.ScreenState = ScreenState::voll; }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(ScriptStreamDrivers, MainScriptRunsOncePerTickFromTheTop) {
    // The script reaches its end within each tick, so the next tick begins at the first line and
    // three ticks count to 3.
    setMainScript(*engine, {"setnum(n;+1)"});
    tick(*engine, 3);
    EXPECT_EQ(numberOf(*engine, "n"), 3);
    EXPECT_EQ(engine->script.runContext, RunContext::Action);
}

TEST_F(ScriptStreamDrivers, MainScriptThatWaitsTenTicksResumesOnTheEleventh) {
    // 0.2 seconds are 10 ticks. Tick 1 runs the first line and starts the wait, so m is set on
    // tick 11.
    setMainScript(*engine, {"setnum(n;+1)", "wait(0.2)", "setnum(m;+1)"});
    int resumedOn = 0;
    // The limit of 20 makes a script that never resumes fail with resumedOn at 0 instead of
    // looping forever.
    for (int t = 1; t <= 20 && resumedOn == 0; ++t) {
        tick(*engine);
        if (numberOf(*engine, "m") == 1) resumedOn = t;
    }
    EXPECT_EQ(resumedOn, 11);
    EXPECT_EQ(numberOf(*engine, "n"), 1);
    tick(*engine);  // the end was read on the eleventh tick; the twelfth starts from the top
    EXPECT_EQ(numberOf(*engine, "n"), 2);
}

// Which streams run, and whether timers count, in one tick under each state of the game.
struct Gate {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing. It is
    // called after the streams are installed and just before the single tick.
    void (*apply)(Engine&);
    // True means that the stream's counter stands at 1 after that tick, false that it is still 0.
    bool main, loop1, loop2, timer;
};

class ScriptStreamDriversGates : public ScriptStreamDrivers,
                                 public testing::WithParamInterface<Gate> {};

TEST_P(ScriptStreamDriversGates, StreamsAndTimersRunOnlyWhenAllowed) {
    setMainScript(*engine, {"setnum(main;+1)"});
    // The ten-second wait keeps the scene of the "cutscene" row running for the whole tick.
    addScript(*engine, "scene", {"wait(10)"});
    engine->script.Loop1List = {"setnum(loop1;+1)"};
    engine->script.Loop2List = {"setnum(loop2;+1)"};
    // With a countdown of 1 the timer fires on the first tick in which timers count.
    engine->script.timers[1] = {"setnum(timer;+1)", 1};
    GetParam().apply(*engine);
    tick(*engine);
    EXPECT_EQ(numberOf(*engine, "main"), GetParam().main ? 1 : 0);
    EXPECT_EQ(numberOf(*engine, "loop1"), GetParam().loop1 ? 1 : 0);
    EXPECT_EQ(numberOf(*engine, "loop2"), GetParam().loop2 ? 1 : 0);
    EXPECT_EQ(numberOf(*engine, "timer"), GetParam().timer ? 1 : 0);
    // A blocked timer is frozen: it neither fires nor loses a tick of its countdown.
    if (!GetParam().timer) {
        EXPECT_EQ(engine->script.timers[1].countdown, 1);
    }
}

// The four flags are main, loop1, loop2 and timer. Loop1 is the hardest to stop and rests only
// when no room is shown. Fading stops the timers alone, while a pending action stops loop2 alone.
// Text input stops main and loop2 but lets the timers count, and a waiting main script holds up
// nobody else.
INSTANTIATE_TEST_SUITE_P(
    States, ScriptStreamDriversGates,
    testing::Values(
        Gate{"room_shown", [](Engine&) {}, true, true, true, true},
        Gate{"no_room", [](Engine& e) { e.tick.ScreenState = ScreenState::leer; }, false, false,
             false, false},
        Gate{"fading_in", [](Engine& e) { e.tick.ScreenState = ScreenState::fadein; }, true, true,
             true, false},
        Gate{"fading_out", [](Engine& e) { e.tick.ScreenState = ScreenState::fadeout; }, true, true,
             true, false},
        Gate{"cutscene",
             [](Engine& e) {
                 // Sets the running state by hand instead of calling cutscene(), so the scene
                 // needs no starting phase; the name must match the script added in the test.
                 e.script.cutmode.incutscene = true;
                 e.script.cutmode.name_of_scene = "scene";
             },
             false, true, false, false},
        Gate{"text_scene", [](Engine& e) { e.world.textmode.intextscene = true; }, false, true,
             false, false},
        Gate{"menu_room", [](Engine& e) { e.tick.MenuRoomOpen = true; }, false, true, false, false},
        Gate{"text_input", [](Engine& e) { e.textInput.TextInputActive = true; }, false, true,
             false, true},
        Gate{"pending_action", [](Engine& e) { e.interaction.pendingAction = true; }, true, true,
             false, true},
        Gate{"main_waits", [](Engine& e) { e.script.waits.main = -1; }, false, true, true, true}),
    [](const testing::TestParamInfo<Gate>& info) { return std::string(info.param.name); });

TEST_F(ScriptStreamDrivers, CutsceneStartsOnlyWhenNobodySpeaks) {
    struct Speaker {
        const char* what;
        void (*speak)(Engine&, bool);
    };
    const Speaker speakers[] = {
        {"character", [](Engine& e, bool on) { e.world.chars[127].speaktime = on ? 5 : 0; }},
        {"off-screen speech", [](Engine& e, bool on) { e.tick.offSpeechRunning = on; }},
    };
    for (const Speaker& speaker : speakers) {
        // A new engine for each speaker, so a and b start at 0 again.
        engine = std::make_unique<Engine>();
        engine->world.chars[128].speaktime = 5;  // beyond the characters that take part
        addScript(*engine, "intro", {"setnum(a;1)", "wait(0.1)", "setnum(b;1)"});
        speaker.speak(*engine, true);
        ExecuteCommand(*engine, "cutscene(intro)");
        tick(*engine, 3);
        EXPECT_EQ(numberOf(*engine, "a"), 0) << speaker.what;
        EXPECT_FALSE(engine->script.cutmode.notalk);

        speaker.speak(*engine, false);
        // The first tick without speech both makes the scene ready and runs its first line.
        tick(*engine);
        EXPECT_EQ(numberOf(*engine, "a"), 1) << speaker.what;
        speaker.speak(*engine, true);  // once ready, speech no longer holds it
        // wait(0.1) is 5 ticks and began on the tick that set a. Four more ticks leave b at 0; the
        // fifth sets it and ends the scene.
        tick(*engine, 4);
        EXPECT_EQ(numberOf(*engine, "b"), 0);
        EXPECT_TRUE(engine->script.cutmode.incutscene);
        tick(*engine);
        EXPECT_EQ(numberOf(*engine, "b"), 1) << speaker.what;
        EXPECT_FALSE(engine->script.cutmode.incutscene);
        EXPECT_EQ(engine->interaction.LastHoverId, kNoHover);
    }
}

TEST_F(ScriptStreamDrivers, SkippedCutsceneEndRestoresSpeedAndRunsDeferredCommands) {
    addScript(*engine, "intro", {"setnum(a;1)"});
    ExecuteCommand(*engine, "cutscene(intro)");
    Rcutmode& cut = engine->script.cutmode;
    cut.jumpover = true;
    // The two commands show their order in the result: 1 and then times 10 gives 10, while the
    // room first would give 0 * 10 = 0 and then 1.
    cut.lastmusic = "setnum(order;1)";
    cut.lastroom = "setnum(order;*10)";
    engine->tick.GameSpeed = 2.0;
    // A value far from the expected 100, so the check proves that the end of a skipped scene sets
    // the speed itself.
    engine->tick.timerSpeed = 10000;
    tick(*engine, 2);
    EXPECT_EQ(numberOf(*engine, "a"), 1);
    EXPECT_FALSE(cut.incutscene);
    EXPECT_FALSE(cut.jumpover);
    EXPECT_DOUBLE_EQ(engine->tick.timerSpeed, 100.0);
    EXPECT_EQ(numberOf(*engine, "order"), 10) << "music first, then the room";
    EXPECT_TRUE(cut.lastmusic.empty());
    EXPECT_TRUE(cut.lastroom.empty());
    EXPECT_EQ(engine->interaction.LastHoverId, kNoHover);
}

TEST_F(ScriptStreamDrivers, CutsceneEndWithoutSkipKeepsTheTimerSpeed) {
    addScript(*engine, "intro", {"setnum(a;1)"});
    ExecuteCommand(*engine, "cutscene(intro)");
    engine->tick.timerSpeed = 42;
    // Stored music is run at the end only after a skip, so this command must leave its variable at
    // 0.
    engine->script.cutmode.lastmusic = "setnum(music;1)";
    tick(*engine, 2);
    EXPECT_FALSE(engine->script.cutmode.incutscene);
    EXPECT_DOUBLE_EQ(engine->tick.timerSpeed, 42.0);
    EXPECT_EQ(numberOf(*engine, "music"), 0);
}

TEST_F(ScriptStreamDrivers, MinicutEndsWithTheActionQueue) {
    // minicut() takes the first tick for itself. Tick 2 sets a and starts a wait of 5 ticks, ticks
    // 3 to 6 pass idle, and tick 7 sets b, empties the queue and ends the minicut.
    engine->script.ActionQueue = {"{ minicut() setnum(a;1) wait(0.1) setnum(b;1)"};
    tick(*engine);
    EXPECT_TRUE(engine->script.cutmode.fakecut);
    EXPECT_EQ(numberOf(*engine, "a"), 0);
    tick(*engine);
    EXPECT_EQ(numberOf(*engine, "a"), 1);
    tick(*engine, 4);
    EXPECT_EQ(numberOf(*engine, "b"), 0);
    EXPECT_TRUE(engine->script.cutmode.incutscene);
    tick(*engine);
    EXPECT_EQ(numberOf(*engine, "b"), 1);
    EXPECT_FALSE(engine->script.cutmode.incutscene);
    EXPECT_FALSE(engine->script.cutmode.fakecut);
    EXPECT_EQ(engine->interaction.LastHoverId, kNoHover);
}

TEST_F(ScriptStreamDrivers, MinicutWithoutActionsEndsInTheSameTick) {
    // With no queued action to hold it open, the minicut is over by the end of the tick.
    ExecuteCommand(*engine, "minicut()");
    tick(*engine);
    EXPECT_FALSE(engine->script.cutmode.incutscene);
    EXPECT_FALSE(engine->script.cutmode.fakecut);
}

TEST_F(ScriptStreamDrivers, ActionsWaitOnlyInATextSceneOrMinicut) {
    engine->script.ActionQueue = {"{ setnum(a;1) wait(1) setnum(b;1)"};
    engine->script.EnterExitQueue = {"{ setnum(c;1) wait(1) setnum(d;1)"};
    tick(*engine);
    // Both queues pass over wait(1) here and run to the end in one tick.
    EXPECT_EQ(numberOf(*engine, "b"), 1);
    EXPECT_EQ(numberOf(*engine, "d"), 1);

    // A fresh engine, so that a and b are unset again.
    engine = std::make_unique<Engine>();
    engine->world.textmode.intextscene = true;
    engine->script.ActionQueue = {"{ setnum(a;1) wait(1) setnum(b;1)"};
    tick(*engine);
    EXPECT_EQ(numberOf(*engine, "a"), 1);
    EXPECT_EQ(numberOf(*engine, "b"), 0);
    // wait(1) is 50 ticks and started on tick 1, so b is still 0 after tick 50 and is set on tick
    // 51.
    tick(*engine, 49);
    EXPECT_EQ(numberOf(*engine, "b"), 0);
    tick(*engine);
    EXPECT_EQ(numberOf(*engine, "b"), 1);
}

TEST_F(ScriptStreamDrivers, Loop2StartsAgainFromTheTopAfterBeingBlocked) {
    // 0.02 seconds are one tick, so without the block the second tick would already set b.
    engine->script.Loop2List = {"setnum(a;+1) wait(0.02) setnum(b;+1)"};
    tick(*engine);
    EXPECT_EQ(numberOf(*engine, "a"), 1);
    engine->interaction.pendingAction = true;
    tick(*engine);
    engine->interaction.pendingAction = false;
    tick(*engine);
    EXPECT_EQ(numberOf(*engine, "a"), 2);
    // One blocked tick is enough to drop the position: a is counted a second time and b is not
    // reached.
    EXPECT_EQ(numberOf(*engine, "b"), 0);
}

TEST_F(ScriptStreamDrivers, PausableFunctionsStopAndRewindWhileBlocked) {
    addScript(*engine, "f", {"setnum(a;+1)", "wait(0.02)", "setnum(b;+1)", "wait(0.02)"});
    addScript(*engine, "plain", {"setnum(p;+1)"});
    // Started with "loop2", the function is held back under the same conditions as that list; with
    // "*" it is not.
    ExecuteCommand(*engine, "function(f; loop2)");
    ExecuteCommand(*engine, "function(plain; *)");
    tick(*engine, 2);  // the wait, then the second line
    EXPECT_EQ(numberOf(*engine, "b"), 1);

    engine->interaction.pendingAction = true;
    tick(*engine, 2);
    EXPECT_EQ(numberOf(*engine, "a"), 1);
    // Four ticks have passed by now, two free and two blocked; the count runs through both.
    EXPECT_EQ(numberOf(*engine, "p"), 5) << "a function that is not pausable goes on";
    // Blocking rewinds the function to its start instead of only pausing it, so the next free tick
    // counts a again and leaves b at 1.
    EXPECT_EQ(engine->script.functions[1].position, StreamPos{});

    engine->interaction.pendingAction = false;
    tick(*engine);
    EXPECT_EQ(numberOf(*engine, "a"), 2);
    EXPECT_EQ(numberOf(*engine, "b"), 1);
}

}  // namespace
}  // namespace qm
