/*
 * Runs the commands that steer script flow (wait, function, break, timer, the cutscene commands)
 * and checks the engine state they leave behind. Commands are either executed directly or placed
 * in a stream such as ActionQueue or Loop1List, and tick then advances the engine. Times in
 * seconds become ticks at 50 a second, so the tick counts in the tests follow from the numbers in
 * the scripts. Scripts mark their progress by setting number variables, which the tests read back
 * with numberOf.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/engine.h"
#include "script/execute.h"
#include "script/markers.h"
#include "script_world.h"
#include "temp_dir.h"
#include "zip_writer.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::addScript;
using test::numberOf;
using test::run;
using test::setMainScript;
using test::setNumber;
using test::tick;

class ScriptFlow : public testing::Test {
  protected:
    // Null means that no slot carries the name, which is how the tests see that a function has
    // ended. The pointer leads into the current engine and must not be kept once that is replaced.
    const Rfunction* functionSlot(const std::string& name) const {
        for (const Rfunction& f : engine->script.functions) {
            if (f.scriptname == name) return &f;
        }
        return nullptr;
    }

    // Held by pointer so that a test can swap in a fresh engine between its cases.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

// --- wait -------------------------------------------------------------------------------

struct WaitCase {
    const char* text;
    int ticks;
};

class ScriptFlowWaitTicks : public ScriptFlow, public testing::WithParamInterface<WaitCase> {};

// Seconds times 50, with halves going to the even neighbour: 0.25 s is 12.5 and gives 12, 0.03 s
// is 1.5 and gives 2, 0.01 s is 0.5 and gives 0.
TEST_P(ScriptFlowWaitTicks, SecondsBecomeTicksRoundedHalfToEven) {
    ExecuteCommand(*engine, std::string("wait(") + GetParam().text + ")");
    EXPECT_EQ(engine->script.waits.general, GetParam().ticks);
}

// A comma works as the decimal sign. Negative times and text that is no number give 0, and a
// product too big for 32 bits stops at the largest int: 99999999 * 50 becomes 2147483647.
INSTANTIATE_TEST_SUITE_P(Texts, ScriptFlowWaitTicks,
                         testing::Values(WaitCase{"1.5", 75}, WaitCase{"0,25", 12},  // 12.5
                                         WaitCase{"0.03", 2},                        // 1.5
                                         WaitCase{"2", 100}, WaitCase{" 3 ", 150},
                                         WaitCase{"1.2345", 62},  // 1.234 s: a 4th digit is cut
                                         WaitCase{".5", 25}, WaitCase{"0.01", 0}, WaitCase{"-1", 0},
                                         WaitCase{"99999999", 2147483647}, WaitCase{"soon", 0}));

TEST_F(ScriptFlow, WaitReadsBracketedVariablesInRealMode) {
    // The two values differ on purpose: 0.5 s gives 25 ticks, while reading the 0 would give no
    // wait.
    setNumber(*engine, "delay", 0, 0.5);
    ExecuteCommand(*engine, "wait([delay])");
    EXPECT_EQ(engine->script.waits.general, 25);
}

TEST_F(ScriptFlow, WaitSetsTheCounterOfTheRunningContext) {
    struct Case {
        RunContext context;
        int32_t* counter;
    };
    ScriptState& s = engine->script;
    // In the Function context this index picks the slot whose own counter is set.
    s.CurrentFunction = 7;
    // Action, cutscene and enter/exit share the general counter, so a wait in one of them holds up
    // the others too.
    const Case cases[] = {
        {RunContext::Main, &s.waits.main},
        {RunContext::Loop1, &s.waits.loop1},
        {RunContext::Loop2, &s.waits.loop2},
        {RunContext::Action, &s.waits.general},
        {RunContext::Cutscene, &s.waits.general},
        {RunContext::EnterExit, &s.waits.general},
        {RunContext::Function, &s.functions[7].warten},
    };
    for (const Case& c : cases) {
        // Assigned in place, so the counter pointers in the table stay valid.
        s.waits = WaitCounters{};
        s.functions[7].warten = 0;
        s.runContext = c.context;
        ExecuteCommand(*engine, "wait(1)");
        EXPECT_EQ(*c.counter, 50) << static_cast<int>(c.context);
        // The counters were cleared above, so a sum of 50 leaves no room for a second one having
        // been set.
        const int touched =
            s.waits.general + s.waits.main + s.waits.loop1 + s.waits.loop2 + s.functions[7].warten;
        EXPECT_EQ(touched, 50) << "only one counter is set";
    }
}

// --- functions --------------------------------------------------------------------------

TEST_F(ScriptFlow, FunctionWithACountRunsAtOnceThenOncePerTick) {
    addScript(*engine, "count", {"setnum(n;+1)"});
    ExecuteCommand(*engine, "function(Count; 3)");
    EXPECT_EQ(numberOf(*engine, "n"), 1);
    ASSERT_NE(functionSlot("count"), nullptr);
    // The run at the start is already counted: of 3 runs, 2 are left for the coming ticks.
    EXPECT_EQ(functionSlot("count")->loopcount, 2);
    tick(*engine);
    EXPECT_EQ(numberOf(*engine, "n"), 2);
    tick(*engine);
    EXPECT_EQ(numberOf(*engine, "n"), 3);
    // The slot is given up in the tick of the last run, not one tick later.
    EXPECT_EQ(functionSlot("count"), nullptr);
    // Further ticks must not run the script a fourth time.
    tick(*engine, 3);
    EXPECT_EQ(numberOf(*engine, "n"), 3);
}

TEST_F(ScriptFlow, EndlessFunctionRunsEveryTickUntilStopped) {
    for (const char* count : {"*", "infinite", "Loop2"}) {
        engine = std::make_unique<Engine>();
        addScript(*engine, "spin", {"setnum(n;+1)"});
        ExecuteCommand(*engine, std::string("function(spin;") + count + ")");
        tick(*engine, 4);
        // One run at the start and four from the ticks.
        EXPECT_EQ(numberOf(*engine, "n"), 5) << count;
        ASSERT_NE(functionSlot("spin"), nullptr) << count;
        // A loopcount of -1 stands for no limit. All three spellings set it, but Loop2 also sets
        // loop2style.
        EXPECT_EQ(functionSlot("spin")->loopcount, -1);
        EXPECT_EQ(functionSlot("spin")->loop2style, std::string(count) == "Loop2");
        ExecuteCommand(*engine, "stopfunction(spin)");
        EXPECT_EQ(functionSlot("spin"), nullptr);
        tick(*engine, 2);
        EXPECT_EQ(numberOf(*engine, "n"), 5) << count;
    }
}

TEST_F(ScriptFlow, FunctionThatWaitsResumesAfterItsWait) {
    addScript(*engine, "slow", {"setnum(a;+1)", "wait(0.1)", "setnum(b;+1)"});
    ExecuteCommand(*engine, "function(slow)");
    EXPECT_EQ(numberOf(*engine, "a"), 1);
    // 0.1 s is 5 ticks. They pass without running the rest, and the sixth tick goes on with
    // setnum(b;+1).
    EXPECT_EQ(functionSlot("slow")->warten, 5);
    tick(*engine, 5);
    EXPECT_EQ(numberOf(*engine, "b"), 0);
    tick(*engine);
    EXPECT_EQ(numberOf(*engine, "b"), 1);
    // Still 1, so the function went on behind its wait instead of starting over.
    EXPECT_EQ(numberOf(*engine, "a"), 1);
    EXPECT_EQ(functionSlot("slow"), nullptr);
}

TEST_F(ScriptFlow, FunctionRestoresTheCallersContextAndCommand) {
    addScript(*engine, "f", {"setnum(a;+1)"});
    ScriptState& s = engine->script;
    // ExecuteCommand is called without a running stream here, so the test fills in the state a
    // caller in Loop1 would have. A nested run has to put all three values back, or the caller
    // would go on in the wrong context.
    s.runContext = RunContext::Loop1;
    s.CurrentFunction = 9;
    s.CurrentCommand = Fetched::command("function(f)");
    ExecuteCommand(*engine, "function(f)");
    EXPECT_EQ(numberOf(*engine, "a"), 1);
    EXPECT_EQ(s.runContext, RunContext::Loop1);
    EXPECT_EQ(s.CurrentFunction, 9);
    EXPECT_EQ(s.CurrentCommand.text, "function(f)");
    // A wait inside the function is the function's, not the caller's.
    addScript(*engine, "w", {"wait(1)"});
    ExecuteCommand(*engine, "function(w)");
    EXPECT_EQ(s.waits.loop1, 0);
    EXPECT_EQ(functionSlot("w")->warten, 50);
}

TEST_F(ScriptFlow, FunctionSlotsAreReusedByNameAndFreedForUnknownScripts) {
    addScript(*engine, "f", {"wait(1)"});
    // The first start is still waiting when the second comes. The second takes over slot 1 by
    // name, and slot 2 stays free.
    run(*engine, {"function(f)", "function(f)"});
    EXPECT_EQ(engine->script.functions[1].scriptname, "f");
    EXPECT_TRUE(engine->script.functions[2].scriptname.empty());
    // A name without a script must not leave a half-filled slot behind.
    ExecuteCommand(*engine, "function(nothing)");
    EXPECT_TRUE(engine->script.functions[2].scriptname.empty());
    EXPECT_TRUE(engine->script.functions[2].scriptpart.empty());
}

TEST_F(ScriptFlow, FunctionStartingItselfWithoutWaitingDoesNotOverflow) {
    addScript(*engine, "again", {"setnum(n;+1)", "function(again)"});
    ExecuteCommand(*engine, "function(again)");
    // The nested starts do run, but only to a limited depth; the exact number is left open between
    // 2 and 100.
    EXPECT_GT(numberOf(*engine, "n"), 1);
    EXPECT_LE(numberOf(*engine, "n"), 100);
    tick(*engine);  // the innermost start is left for the next tick
}

// --- break ------------------------------------------------------------------------------

// Each stream runs "a, break, b" followed by a second entry or run; break stops the stream
// and does what its context asks.
struct BreakCase {
    // setUp and check are plain function pointers, so the lambdas in the table cannot capture
    // anything. They get all they need from the engine passed in.
    const char* context;
    void (*setUp)(Engine&);
    int ticks;
    int expectedA;  // the stream's start is read again where the context rewinds
    void (*check)(const Engine&);
};

// a counts how often the stream was read from its start, and b stays 0 as long as break drops the
// rest.
constexpr const char* kBroken = "setnum(a;+1) break() setnum(b;+1)";

// Stores the broken script under `name` and starts it with `command`.
void startBroken(Engine& engine, const char* name, const char* command) {
    addScript(engine, name, {kBroken});
    // A function has its first run right here, before any tick, which is why 2 ticks give 3 runs
    // in the function cases. A cutscene only begins with the ticks.
    ExecuteCommand(engine, command);
}

class ScriptFlowBreak : public ScriptFlow, public testing::WithParamInterface<BreakCase> {};

TEST_P(ScriptFlowBreak, StopsTheStreamOfItsContext) {
    engine->tick.ScreenState = ScreenState::voll;
    GetParam().setUp(*engine);
    tick(*engine, GetParam().ticks);
    EXPECT_EQ(numberOf(*engine, "a"), GetParam().expectedA);
    EXPECT_EQ(numberOf(*engine, "b"), 0);
    // c is set by the second queue entry of the enter/exit and action cases; in the other contexts
    // nothing touches it.
    EXPECT_EQ(numberOf(*engine, "c"), 0);
    GetParam().check(*engine);
}

INSTANTIATE_TEST_SUITE_P(
    Contexts, ScriptFlowBreak,
    testing::Values(
        BreakCase{"function", [](Engine& e) { startBroken(e, "fn", "function(fn; 3)"); }, 2, 3,
                  [](const Engine& e) {
                      EXPECT_EQ(e.script.functions[1].scriptname, "");  // 3 runs counted
                  }},
        BreakCase{"endless function", [](Engine& e) { startBroken(e, "fn", "function(fn; *)"); }, 2,
                  3,
                  [](const Engine& e) {
                      // Break ends only the current run. The slot stays, and its position goes
                      // back to the start for the next tick.
                      EXPECT_EQ(e.script.functions[1].scriptname, "fn");
                      EXPECT_EQ(e.script.functions[1].position, StreamPos{});
                  }},
        BreakCase{"loop1", [](Engine& e) { e.script.Loop1List = {kBroken}; }, 2, 2,
                  [](const Engine& e) { EXPECT_EQ(e.script.loop1Pos, StreamPos{}); }},
        BreakCase{"loop2", [](Engine& e) { e.script.Loop2List = {kBroken}; }, 2, 2,
                  [](const Engine& e) { EXPECT_EQ(e.script.loop2Pos, StreamPos{}); }},
        BreakCase{"main", [](Engine& e) { setMainScript(e, {kBroken}); }, 2, 2,
                  [](const Engine& e) { EXPECT_EQ(e.script.mainPos, StreamPos{}); }},
        BreakCase{"enter/exit",
                  [](Engine& e) {
                      // Break empties the whole queue, including the entry behind the broken one,
                      // so c is never set.
                      e.script.EnterExitQueue = {std::string("{ ") + kBroken, "{ setnum(c;1)"};
                  },
                  1, 1, [](const Engine& e) { EXPECT_TRUE(e.script.EnterExitQueue.empty()); }},
        BreakCase{"action",
                  [](Engine& e) {
                      e.script.ActionQueue = {std::string("{ ") + kBroken, "{ setnum(c;1)"};
                  },
                  1, 1, [](const Engine& e) { EXPECT_TRUE(e.script.ActionQueue.empty()); }},
        BreakCase{"cutscene", [](Engine& e) { startBroken(e, "scene", "cutscene(scene)"); }, 3, 1,
                  [](const Engine& e) {
                      // Three ticks and still a single run: break ends the cutscene for good
                      // instead of rewinding it.
                      EXPECT_FALSE(e.script.cutmode.incutscene);
                      EXPECT_EQ(e.interaction.LastHoverId, kNoHover);
                  }}),
    [](const testing::TestParamInfo<BreakCase>& info) {
        // Test names may hold only letters, digits and underscores, so "enter/exit" becomes
        // "enter_exit".
        std::string name;
        for (const char* c = info.param.context; *c; ++c)
            name += (*c == ' ' || *c == '/') ? '_' : *c;
        return name;
    });

// --- timer ------------------------------------------------------------------------------

TEST_F(ScriptFlow, TimerDefersTheNextCommandAndTheScriptGoesOn) {
    engine->tick.ScreenState = ScreenState::voll;
    engine->script.ActionQueue = {"{ timer(2) setnum(later;1) setnum(now;1)"};
    tick(*engine);
    EXPECT_EQ(numberOf(*engine, "now"), 1);
    EXPECT_EQ(numberOf(*engine, "later"), 0);
    EXPECT_EQ(engine->script.timers[1].command, "setnum(later;1)");
    // 2 s are 100 ticks, and the tick that starts the timer does not count yet. 99 more leave the
    // command waiting, and the hundredth runs it and frees the slot.
    EXPECT_EQ(engine->script.timers[1].countdown, 100);
    tick(*engine, 99);
    EXPECT_EQ(numberOf(*engine, "later"), 0);
    tick(*engine);
    EXPECT_EQ(numberOf(*engine, "later"), 1);
    EXPECT_TRUE(engine->script.timers[1].command.empty());
}

TEST_F(ScriptFlow, TimerReadsTheNextCommandOfTheRunningStream) {
    engine->tick.ScreenState = ScreenState::voll;
    // The waits stop both streams within the tick, before they could reach their ends and be read
    // again. The main script runs ahead of loop 1 and so gets slot 1.
    setMainScript(*engine, {"timer(1)", "setnum(m;1)", "wait(10)"});
    engine->script.Loop1List = {"timer(1) setnum(l;1) wait(10)"};
    tick(*engine);
    EXPECT_EQ(engine->script.timers[1].command, "setnum(m;1)");
    EXPECT_EQ(engine->script.timers[2].command, "setnum(l;1)");
    EXPECT_EQ(numberOf(*engine, "m") + numberOf(*engine, "l"), 0);
}

TEST_F(ScriptFlow, TimerWithoutAFreeSlotLetsTheCommandRunNow) {
    engine->tick.ScreenState = ScreenState::voll;
    // Fills every slot with a countdown far longer than the test, so none comes free.
    for (TimerSlot& slot : engine->script.timers)
        slot = {"setnum(never;1)", 1000};
    engine->script.ActionQueue = {"{ timer(1) setnum(t;1)"};
    tick(*engine);
    // Without a slot the timer takes nothing from the stream, and the command behind it runs in
    // the same tick instead of being lost.
    EXPECT_EQ(numberOf(*engine, "t"), 1);
}

// A timer whose stream has no command left, or is at a false condition, keeps the end or skip
// as its marker text (saves and state dumps show it), which runs as nothing.
TEST_F(ScriptFlow, TimerKeepsTheStreamsEndOrSkipAsMarkerText) {
    // now tells whether the stream went on. In the second case the false condition and its body go
    // to the timer as one skip, and the command after them still runs.
    const struct {
        const char* queue;
        std::string_view kept;
        int now;
    } cases[] = {
        {"{ timer(1)", kEndMarker, 0},
        {"{ timer(1) if_bool (t; true) setnum(a;1) setnum(now;1)", kSkipMarker, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queue);
        auto e = std::make_unique<Engine>();
        e->tick.ScreenState = ScreenState::voll;
        e->script.ActionQueue = {c.queue};
        tick(*e);
        EXPECT_EQ(e->script.timers[1].command, c.kept);
        EXPECT_EQ(numberOf(*e, "now"), c.now);
        // More than the 50 ticks of timer(1), so the marker has come due by then; a at 0 shows
        // that the skipped body was not run.
        tick(*e, 60);
        EXPECT_TRUE(e->script.timers[1].command.empty());
        EXPECT_EQ(numberOf(*e, "a"), 0);
    }
}

// --- cutscene commands ------------------------------------------------------------------

TEST_F(ScriptFlow, CutsceneCommandStartsTheNamedScript) {
    addScript(*engine, "intro", {"wait(1)"});
    ScriptState& s = engine->script;
    // Leftovers of an earlier scene, which a successful start has to clear.
    s.ProbeText = "{ old";
    s.cutmode.lastmusic = "playmusic(x)";
    ExecuteCommand(*engine, "cutscene(nothing; DontHide)");
    EXPECT_FALSE(s.cutmode.incutscene);
    // DontHide has no effect when the script is unknown, as the scene does not start.
    EXPECT_TRUE(s.CutsceneHidesUI);

    // The name is found in any case and stored in lower case.
    ExecuteCommand(*engine, "cutscene(Intro; DontHide)");
    EXPECT_TRUE(s.cutmode.incutscene);
    EXPECT_FALSE(s.cutmode.fakecut);
    EXPECT_FALSE(s.cutmode.notalk);
    EXPECT_EQ(s.cutmode.name_of_scene, "intro");
    EXPECT_EQ(s.cutmode.position, StreamPos{});
    EXPECT_TRUE(s.cutmode.lastmusic.empty());
    EXPECT_FALSE(s.CutsceneHidesUI);
    // The scene holds the general counter for one tick, so its first command does not run within
    // the cutscene command.
    EXPECT_EQ(s.waits.general, 1);
    EXPECT_TRUE(s.ProbeText.empty());

    // Each start sets the flag anew, so DontHide does not carry over to the next scene.
    ExecuteCommand(*engine, "cutscene(intro)");
    EXPECT_TRUE(s.CutsceneHidesUI);
}

TEST_F(ScriptFlow, CutsceneIsRefusedDuringATextScene) {
    addScript(*engine, "intro", {"wait(1)"});
    // A running text scene blocks the command even though the script exists.
    engine->world.textmode.intextscene = true;
    ExecuteCommand(*engine, "cutscene(intro)");
    EXPECT_FALSE(engine->script.cutmode.incutscene);
}

TEST_F(ScriptFlow, StopskipEndsASkipWithTheDeferredCommands) {
    ScriptState& s = engine->script;
    s.cutmode.incutscene = true;
    // Harmless setnum commands stand in for the deferred music and room commands, so the test can
    // see whether they ran.
    s.cutmode.lastmusic = "setnum(music;1)";
    s.cutmode.lastroom = "setnum(room;1)";
    engine->tick.timerSpeed = 10000;
    ExecuteCommand(*engine, "stopskip()");  // no skip in progress: nothing
    EXPECT_EQ(numberOf(*engine, "music"), 0);
    EXPECT_EQ(s.waits.general, 0);

    // jumpover marks a skip in progress; stopskip acts only while it is set.
    s.cutmode.jumpover = true;
    engine->tick.GameSpeed = 1.5;
    ExecuteCommand(*engine, "stopskip()");
    EXPECT_FALSE(s.cutmode.jumpover);
    // The speed is worked out anew from GameSpeed, 50 * 1.5, and not taken from the value before
    // the skip.
    EXPECT_DOUBLE_EQ(engine->tick.timerSpeed, 75.0);
    EXPECT_EQ(numberOf(*engine, "music"), 1);
    EXPECT_EQ(numberOf(*engine, "room"), 1);
    EXPECT_TRUE(s.cutmode.lastmusic.empty());
    EXPECT_TRUE(s.cutmode.lastroom.empty());
    // Half a second of pause follows the end of the skip.
    EXPECT_EQ(s.waits.general, 25);
}

TEST_F(ScriptFlow, MinicutTakesOverTheActionStream) {
    ScriptState& s = engine->script;
    s.cutmode.lastroom = "loadroom(x)";
    ExecuteCommand(*engine, "minicut(donthide)");
    EXPECT_TRUE(s.cutmode.incutscene);
    // fakecut tells a minicut from a cutscene with a script of its own: the commands keep coming
    // from the action stream.
    EXPECT_TRUE(s.cutmode.fakecut);
    EXPECT_TRUE(s.cutmode.lastroom.empty());
    EXPECT_FALSE(s.CutsceneHidesUI);
    EXPECT_EQ(s.waits.general, 1);
    ExecuteCommand(*engine, "minicut()");
    EXPECT_TRUE(s.CutsceneHidesUI);
}

// --- sound lists ------------------------------------------------------------------------

class ScriptFlowSounds : public ScriptFlow {
  protected:
    void SetUp() override {
        engine->folders.data = dir / "data";
        // The work folder is only named, not created, so a file in it can only come from the
        // extraction.
        engine->folders.work = dir / "work";
        fs::create_directories(engine->folders.data);
        engine->world.sounds.append("Door", "WAV");
        engine->world.sounds.append("bell", "ogg");
        engine->world.sounds.append("ghost", "wav");  // listed, but not in the archive
        // Covers the cases of a sound list: present, already extracted, not in the archive, not a
        // known sound, and a repeat in other letters.
        addScript(*engine, "intro", {"wait(1)"}, {"Door", "bell", "ghost", "unknown", "door"});
    }
    std::vector<std::string> workFiles() const {
        std::vector<std::string> files;
        // Iterating over a missing folder throws, and having no folder counts as having no files.
        if (!fs::exists(engine->folders.work)) return files;
        for (const auto& entry : fs::directory_iterator(engine->folders.work))
            files.push_back(entry.path().filename().string());
        // The directory order is unspecified, so the names are sorted before they are compared.
        std::sort(files.begin(), files.end());
        return files;
    }

    test::TempDir dir;
};

TEST_F(ScriptFlowSounds, StartingAScriptExtractsItsSoundsOnce) {
    fixture::writeZip(engine->folders.data / "sfx.dat",
                      {{"door.wav", "D"}, {"bell.ogg", "B"}, {"other.wav", "O"}});
    // Marked beforehand, so bell.ogg stays in the archive although the script lists it. other.wav
    // stays there because no list names it.
    engine->extractedSounds.add("bell");
    ExecuteCommand(*engine, "cutscene(intro)");
    EXPECT_EQ(workFiles(), (std::vector<std::string>{"door.wav"}));
    EXPECT_TRUE(engine->extractedSounds.contains("door"));
    // A sound the archive lacks is marked too, so it is not looked for again.
    EXPECT_TRUE(engine->extractedSounds.contains("ghost"));

    // With the file gone, a second extraction would show up as a new door.wav.
    fs::remove(engine->folders.work / "door.wav");
    ExecuteCommand(*engine, "function(intro)");
    EXPECT_TRUE(workFiles().empty()) << "already extracted";
}

TEST_F(ScriptFlowSounds, MissingSoundArchiveChangesNothing) {
    ExecuteCommand(*engine, "function(intro)");
    EXPECT_TRUE(workFiles().empty());
    // Without an archive nothing is marked as extracted, and the function starts and waits as
    // usual.
    EXPECT_EQ(engine->extractedSounds.size(), 0u);
    EXPECT_EQ(functionSlot("intro")->warten, 50);
}

}  // namespace
}  // namespace qm
