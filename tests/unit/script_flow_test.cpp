#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/engine.h"
#include "script/execute.h"
#include "script/markers.h"
#include "script/stream_drivers.h"
#include "temp_dir.h"
#include "world/lookups.h"
#include "zip_writer.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

class ScriptFlow : public testing::Test {
  protected:
    void addScript(const std::string& name, TStringList lines, TStringList sounds = {}) {
        Rcutscene& script = engine->world.cutscenes[++scripts];
        script.name = name;
        script.skript = std::move(lines);
        script.exlist = std::move(sounds);
    }
    void exec(const std::string& text) { ExecuteCommand(*engine, text); }
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            RunScriptStreams(*engine);
    }
    int num(const std::string& name) const {
        const int i = findGameInt(engine->world, name);
        return i < 1 ? 0 : engine->world.gameints.get(i).wert;
    }
    const Rfunction* functionSlot(const std::string& name) const {
        for (const Rfunction& f : engine->script.functions) {
            if (f.scriptname == name) return &f;
        }
        return nullptr;
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    int scripts = 0;
};

// --- wait -------------------------------------------------------------------------------

struct WaitCase {
    const char* text;
    int ticks;
};

class ScriptFlowWaitTicks : public ScriptFlow, public testing::WithParamInterface<WaitCase> {};

TEST_P(ScriptFlowWaitTicks, SecondsBecomeTicksRoundedHalfToEven) {
    exec(std::string("wait(") + GetParam().text + ")");
    EXPECT_EQ(engine->script.waits.general, GetParam().ticks);
}

INSTANTIATE_TEST_SUITE_P(Texts, ScriptFlowWaitTicks,
                         testing::Values(WaitCase{"1.5", 75}, WaitCase{"0,25", 12},  // 12.5
                                         WaitCase{"0.03", 2},                        // 1.5
                                         WaitCase{"2", 100}, WaitCase{" 3 ", 150},
                                         WaitCase{"1.2345", 62},  // 1.234 s: a 4th digit is cut
                                         WaitCase{".5", 25}, WaitCase{"0.01", 0}, WaitCase{"-1", 0},
                                         WaitCase{"99999999", 2147483647}, WaitCase{"soon", 0}));

TEST_F(ScriptFlow, WaitReadsBracketedVariablesInRealMode) {
    Rgameint& delay = engine->world.gameints[1];
    delay.name = "delay";
    delay.wert = 0;
    delay.kommawert = 0.5;
    exec("wait([delay])");
    EXPECT_EQ(engine->script.waits.general, 25);
}

TEST_F(ScriptFlow, WaitSetsTheCounterOfTheRunningContext) {
    struct Case {
        RunContext context;
        int32_t* counter;
    };
    ScriptState& s = engine->script;
    s.CurrentFunction = 7;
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
        s.waits = WaitCounters{};
        s.functions[7].warten = 0;
        s.runContext = c.context;
        exec("wait(1)");
        EXPECT_EQ(*c.counter, 50) << static_cast<int>(c.context);
        const int touched =
            s.waits.general + s.waits.main + s.waits.loop1 + s.waits.loop2 + s.functions[7].warten;
        EXPECT_EQ(touched, 50) << "only one counter is set";
    }
}

// --- functions --------------------------------------------------------------------------

TEST_F(ScriptFlow, FunctionWithACountRunsAtOnceThenOncePerTick) {
    addScript("count", {"setnum(n;+1)"});
    exec("function(Count; 3)");
    EXPECT_EQ(num("n"), 1);
    ASSERT_NE(functionSlot("count"), nullptr);
    EXPECT_EQ(functionSlot("count")->loopcount, 2);
    tick();
    EXPECT_EQ(num("n"), 2);
    tick();
    EXPECT_EQ(num("n"), 3);
    EXPECT_EQ(functionSlot("count"), nullptr);
    tick(3);
    EXPECT_EQ(num("n"), 3);
}

TEST_F(ScriptFlow, EndlessFunctionRunsEveryTickUntilStopped) {
    for (const char* count : {"*", "infinite", "Loop2"}) {
        engine = std::make_unique<Engine>();
        scripts = 0;
        addScript("spin", {"setnum(n;+1)"});
        exec(std::string("function(spin;") + count + ")");
        tick(4);
        EXPECT_EQ(num("n"), 5) << count;
        ASSERT_NE(functionSlot("spin"), nullptr) << count;
        EXPECT_EQ(functionSlot("spin")->loopcount, -1);
        EXPECT_EQ(functionSlot("spin")->loop2style, std::string(count) == "Loop2");
        exec("stopfunction(spin)");
        EXPECT_EQ(functionSlot("spin"), nullptr);
        tick(2);
        EXPECT_EQ(num("n"), 5) << count;
    }
}

TEST_F(ScriptFlow, FunctionThatWaitsResumesAfterItsWait) {
    addScript("slow", {"setnum(a;+1)", "wait(0.1)", "setnum(b;+1)"});
    exec("function(slow)");
    EXPECT_EQ(num("a"), 1);
    EXPECT_EQ(functionSlot("slow")->warten, 5);
    tick(5);
    EXPECT_EQ(num("b"), 0);
    tick();
    EXPECT_EQ(num("b"), 1);
    EXPECT_EQ(num("a"), 1);
    EXPECT_EQ(functionSlot("slow"), nullptr);
}

TEST_F(ScriptFlow, FunctionRestoresTheCallersContextAndCommand) {
    addScript("f", {"setnum(a;+1)"});
    ScriptState& s = engine->script;
    s.runContext = RunContext::Loop1;
    s.CurrentFunction = 9;
    s.CurrentCommand = "function(f)";
    exec("function(f)");
    EXPECT_EQ(num("a"), 1);
    EXPECT_EQ(s.runContext, RunContext::Loop1);
    EXPECT_EQ(s.CurrentFunction, 9);
    EXPECT_EQ(s.CurrentCommand, "function(f)");
    // A wait inside the function is the function's, not the caller's.
    addScript("w", {"wait(1)"});
    exec("function(w)");
    EXPECT_EQ(s.waits.loop1, 0);
    EXPECT_EQ(functionSlot("w")->warten, 50);
}

TEST_F(ScriptFlow, FunctionSlotsAreReusedByNameAndFreedForUnknownScripts) {
    addScript("f", {"wait(1)"});
    exec("function(f)");
    exec("function(f)");
    EXPECT_EQ(engine->script.functions[1].scriptname, "f");
    EXPECT_TRUE(engine->script.functions[2].scriptname.empty());
    exec("function(nothing)");
    EXPECT_TRUE(engine->script.functions[2].scriptname.empty());
    EXPECT_TRUE(engine->script.functions[2].scriptpart.empty());
}

TEST_F(ScriptFlow, FunctionStartingItselfWithoutWaitingDoesNotOverflow) {
    addScript("again", {"setnum(n;+1)", "function(again)"});
    exec("function(again)");
    EXPECT_GT(num("n"), 1);
    EXPECT_LE(num("n"), 100);
    tick();  // the innermost start is left for the next tick
}

// --- break ------------------------------------------------------------------------------

// Each stream runs "a, break, b" followed by a second entry or run; break stops the stream
// and does what its context asks.
struct BreakCase {
    const char* context;
    void (*setUp)(ScriptFlow&, Engine&);
    int ticks;
    int expectedA;  // the stream's start is read again where the context rewinds
    void (*check)(const Engine&);
};

constexpr const char* kBroken = "setnum(a;+1) break() setnum(b;+1)";

class ScriptFlowBreak : public ScriptFlow, public testing::WithParamInterface<BreakCase> {
  public:
    void add(const std::string& name, TStringList lines) { addScript(name, std::move(lines)); }
};

TEST_P(ScriptFlowBreak, StopsTheStreamOfItsContext) {
    engine->tick.ScreenState = "voll";
    GetParam().setUp(*this, *engine);
    tick(GetParam().ticks);
    EXPECT_EQ(num("a"), GetParam().expectedA);
    EXPECT_EQ(num("b"), 0);
    EXPECT_EQ(num("c"), 0);
    GetParam().check(*engine);
}

INSTANTIATE_TEST_SUITE_P(
    Contexts, ScriptFlowBreak,
    testing::Values(
        BreakCase{"function",
                  [](ScriptFlow& f, Engine& e) {
                      static_cast<ScriptFlowBreak&>(f).add("fn", {kBroken});
                      ExecuteCommand(e, "function(fn; 3)");
                  },
                  2, 3,
                  [](const Engine& e) {
                      EXPECT_EQ(e.script.functions[1].scriptname, "");  // 3 runs counted
                  }},
        BreakCase{"endless function",
                  [](ScriptFlow& f, Engine& e) {
                      static_cast<ScriptFlowBreak&>(f).add("fn", {kBroken});
                      ExecuteCommand(e, "function(fn; *)");
                  },
                  2, 3,
                  [](const Engine& e) {
                      EXPECT_EQ(e.script.functions[1].scriptname, "fn");
                      EXPECT_EQ(e.script.functions[1].position, StreamPos{});
                  }},
        BreakCase{"loop1", [](ScriptFlow&, Engine& e) { e.script.Loop1List = {kBroken}; }, 2, 2,
                  [](const Engine& e) { EXPECT_EQ(e.script.loop1Pos, StreamPos{}); }},
        BreakCase{"loop2", [](ScriptFlow&, Engine& e) { e.script.Loop2List = {kBroken}; }, 2, 2,
                  [](const Engine& e) { EXPECT_EQ(e.script.loop2Pos, StreamPos{}); }},
        BreakCase{"main",
                  [](ScriptFlow& f, Engine& e) {
                      static_cast<ScriptFlowBreak&>(f).add("main", {kBroken});
                      e.world.globals.mainScript = "main";
                      e.world.globals.mainScriptIndex = 1;
                  },
                  2, 2, [](const Engine& e) { EXPECT_EQ(e.script.mainPos, StreamPos{}); }},
        BreakCase{"enter/exit",
                  [](ScriptFlow&, Engine& e) {
                      e.script.EnterExitQueue = {std::string("{ ") + kBroken, "{ setnum(c;1)"};
                  },
                  1, 1, [](const Engine& e) { EXPECT_TRUE(e.script.EnterExitQueue.empty()); }},
        BreakCase{"action",
                  [](ScriptFlow&, Engine& e) {
                      e.script.ActionQueue = {std::string("{ ") + kBroken, "{ setnum(c;1)"};
                  },
                  1, 1, [](const Engine& e) { EXPECT_TRUE(e.script.ActionQueue.empty()); }},
        BreakCase{"cutscene",
                  [](ScriptFlow& f, Engine& e) {
                      static_cast<ScriptFlowBreak&>(f).add("scene", {kBroken});
                      ExecuteCommand(e, "cutscene(scene)");
                  },
                  3, 1,
                  [](const Engine& e) {
                      EXPECT_FALSE(e.script.cutmode.incutscene);
                      EXPECT_EQ(e.interaction.LastHoverId, "aaaaaaaaaaaaaaaaaaaaaa");
                  }}),
    [](const testing::TestParamInfo<BreakCase>& info) {
        std::string name;
        for (const char* c = info.param.context; *c; ++c)
            name += (*c == ' ' || *c == '/') ? '_' : *c;
        return name;
    });

// --- timer ------------------------------------------------------------------------------

TEST_F(ScriptFlow, TimerDefersTheNextCommandAndTheScriptGoesOn) {
    engine->tick.ScreenState = "voll";
    engine->script.ActionQueue = {"{ timer(2) setnum(later;1) setnum(now;1)"};
    tick();
    EXPECT_EQ(num("now"), 1);
    EXPECT_EQ(num("later"), 0);
    EXPECT_EQ(engine->script.timers[1].command, "setnum(later;1)");
    EXPECT_EQ(engine->script.timers[1].countdown, 100);
    tick(99);
    EXPECT_EQ(num("later"), 0);
    tick();
    EXPECT_EQ(num("later"), 1);
    EXPECT_TRUE(engine->script.timers[1].command.empty());
}

TEST_F(ScriptFlow, TimerReadsTheNextCommandOfTheRunningStream) {
    engine->tick.ScreenState = "voll";
    addScript("main", {"timer(1)", "setnum(m;1)", "wait(10)"});
    engine->world.globals.mainScript = "main";
    engine->world.globals.mainScriptIndex = 1;
    engine->script.Loop1List = {"timer(1) setnum(l;1) wait(10)"};
    tick();
    EXPECT_EQ(engine->script.timers[1].command, "setnum(m;1)");
    EXPECT_EQ(engine->script.timers[2].command, "setnum(l;1)");
    EXPECT_EQ(num("m") + num("l"), 0);
}

TEST_F(ScriptFlow, TimerWithoutAFreeSlotLetsTheCommandRunNow) {
    engine->tick.ScreenState = "voll";
    for (TimerSlot& slot : engine->script.timers)
        slot = {"setnum(never;1)", 1000};
    engine->script.ActionQueue = {"{ timer(1) setnum(t;1)"};
    tick();
    EXPECT_EQ(num("t"), 1);
}

// --- cutscene commands ------------------------------------------------------------------

TEST_F(ScriptFlow, CutsceneCommandStartsTheNamedScript) {
    addScript("intro", {"wait(1)"});
    ScriptState& s = engine->script;
    s.ProbeText = "{ old";
    s.cutmode.lastmusic = "playmusic(x)";
    exec("cutscene(nothing; DontHide)");
    EXPECT_FALSE(s.cutmode.incutscene);
    EXPECT_TRUE(s.CutsceneHidesUI);

    exec("cutscene(Intro; DontHide)");
    EXPECT_TRUE(s.cutmode.incutscene);
    EXPECT_FALSE(s.cutmode.fakecut);
    EXPECT_FALSE(s.cutmode.notalk);
    EXPECT_EQ(s.cutmode.name_of_scene, "intro");
    EXPECT_EQ(s.cutmode.position, StreamPos{});
    EXPECT_TRUE(s.cutmode.lastmusic.empty());
    EXPECT_FALSE(s.CutsceneHidesUI);
    EXPECT_EQ(s.waits.general, 1);
    EXPECT_TRUE(s.ProbeText.empty());

    exec("cutscene(intro)");
    EXPECT_TRUE(s.CutsceneHidesUI);
}

TEST_F(ScriptFlow, CutsceneIsRefusedDuringATextScene) {
    addScript("intro", {"wait(1)"});
    engine->world.textmode.intextscene = true;
    exec("cutscene(intro)");
    EXPECT_FALSE(engine->script.cutmode.incutscene);
}

TEST_F(ScriptFlow, StopskipEndsASkipWithTheDeferredCommands) {
    ScriptState& s = engine->script;
    s.cutmode.incutscene = true;
    s.cutmode.lastmusic = "setnum(music;1)";
    s.cutmode.lastroom = "setnum(room;1)";
    engine->tick.timerSpeed = 10000;
    exec("stopskip()");  // no skip in progress: nothing
    EXPECT_EQ(num("music"), 0);
    EXPECT_EQ(s.waits.general, 0);

    s.cutmode.jumpover = true;
    engine->tick.GameSpeed = 1.5;
    exec("stopskip()");
    EXPECT_FALSE(s.cutmode.jumpover);
    EXPECT_DOUBLE_EQ(engine->tick.timerSpeed, 75.0);
    EXPECT_EQ(num("music"), 1);
    EXPECT_EQ(num("room"), 1);
    EXPECT_TRUE(s.cutmode.lastmusic.empty());
    EXPECT_TRUE(s.cutmode.lastroom.empty());
    EXPECT_EQ(s.waits.general, 25);
}

TEST_F(ScriptFlow, MinicutTakesOverTheActionStream) {
    ScriptState& s = engine->script;
    s.cutmode.lastroom = "loadroom(x)";
    exec("minicut(donthide)");
    EXPECT_TRUE(s.cutmode.incutscene);
    EXPECT_TRUE(s.cutmode.fakecut);
    EXPECT_TRUE(s.cutmode.lastroom.empty());
    EXPECT_FALSE(s.CutsceneHidesUI);
    EXPECT_EQ(s.waits.general, 1);
    exec("minicut()");
    EXPECT_TRUE(s.CutsceneHidesUI);
}

// --- sound lists ------------------------------------------------------------------------

class ScriptFlowSounds : public ScriptFlow {
  protected:
    void SetUp() override {
        engine->folders.data = dir / "data";
        engine->folders.work = dir / "work";
        fs::create_directories(engine->folders.data);
        engine->world.sounds.append("Door", "WAV");
        engine->world.sounds.append("bell", "ogg");
        engine->world.sounds.append("ghost", "wav");  // listed, but not in the archive
        addScript("intro", {"wait(1)"}, {"Door", "bell", "ghost", "unknown", "door"});
    }
    std::vector<std::string> workFiles() const {
        std::vector<std::string> files;
        if (!fs::exists(engine->folders.work)) return files;
        for (const auto& entry : fs::directory_iterator(engine->folders.work))
            files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
        return files;
    }

    test::TempDir dir;
};

TEST_F(ScriptFlowSounds, StartingAScriptExtractsItsSoundsOnce) {
    fixture::writeZip(engine->folders.data / "sfx.dat",
                      {{"door.wav", "D"}, {"bell.ogg", "B"}, {"other.wav", "O"}});
    engine->extractedSounds.add("bell");
    exec("cutscene(intro)");
    EXPECT_EQ(workFiles(), (std::vector<std::string>{"door.wav"}));
    EXPECT_TRUE(engine->extractedSounds.contains("door"));
    EXPECT_TRUE(engine->extractedSounds.contains("ghost"));

    fs::remove(engine->folders.work / "door.wav");
    exec("function(intro)");
    EXPECT_TRUE(workFiles().empty()) << "already extracted";
}

TEST_F(ScriptFlowSounds, MissingSoundArchiveChangesNothing) {
    exec("function(intro)");
    EXPECT_TRUE(workFiles().empty());
    EXPECT_EQ(engine->extractedSounds.size(), 0u);
    EXPECT_EQ(functionSlot("intro")->warten, 50);
}

}  // namespace
}  // namespace qm
