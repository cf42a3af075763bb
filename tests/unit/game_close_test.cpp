/*
 * Checks what requestClose and destroyWindow do to the engine, the marker file and the work
 * folder. A close request is granted in game or when the start was refused, and it then empties
 * the screen, sets the closing state and removes the marker. The script and world lists stay
 * filled. Destroying the window is the later step that deletes the work folder. An engine refused
 * as a second instance touches neither marker nor folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "game/close_request.h"
#include "game/engine.h"
#include "temp_dir.h"

namespace qm {
namespace {
namespace fs = std::filesystem;

// A running engine with a marker file, a work folder and something in every kind of list.
class GameClose : public testing::Test {
  protected:
    void SetUp() override {
        engine->folders.marker = dir / "marker";
        // Nested one level deep, so that a test can see the folder itself go while its parent
        // stays. It is only named here; tests that need it on disk create it.
        engine->folders.work = dir / "tmp" / "Game";
        fs::create_directories(engine->folders.marker);
        touch(marker());
        engine->world.globals.EngineState = EngineState::ingame;
        // Must not be leer, otherwise the change made by a granted close could not be seen.
        engine->tick.ScreenState = ScreenState::voll;

        World& w = engine->world;
        ScriptState& s = engine->script;
        engine->console.engine("loaded");
        w.langs[0].speech = {"hello"};
        w.langs[3].kommandos = {"use"};
        w.chars[5].instance = "bob";
        w.chars[5].inventory[2] = {"key"};
        w.chars[5].inventorycount[2] = {1};
        w.chars[5].charskript = {"x()"};
        s.ActionQueue = {"x()"};
        s.EnterExitQueue = {"x()"};
        s.Loop1List = {"x()"};
        s.Loop2List = {"x()"};
        s.functions[7].scriptpart = {"x()"};
        engine->extractedSounds.add("door.wav");
        w.textmode.zwischen = {"row"};
        w.items[2].skript = {"x()"};
        w.items[2].exlist = {"snd"};
        w.cutscenes[9].skript = {"x()"};
        w.rooms[4].skript = {"x()"};
        w.rooms[4].objekt[3].skript = {"x()"};
        w.rooms[4].walkmap.setScript(5, 6, {"x()"});
        w.rooms[4].walkmap.setHasScript(5, 6, true);
    }

    static void touch(const fs::path& p) { std::ofstream(p) << "x"; }
    // The name has to match the file that requestClose deletes, or the tests that expect the
    // marker gone would fail.
    fs::path marker() const { return engine->folders.marker / "ichlaufe.txt"; }

    // Samples the console, a character, a script queue, a cutscene and a walkmap cell instead of
    // checking every list that SetUp fills.
    bool allListsHeld() const {
        const World& w = engine->world;
        return !engine->console.lines().empty() && !w.chars[5].inventory[2].empty() &&
               !engine->script.ActionQueue.empty() && !w.cutscenes[9].skript.empty() &&
               w.rooms[4].walkmap.hasScript(5, 6);
    }

    test::TempDir dir;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

// The first three fields are set on the engine before the request, and closes is the answer
// expected for them.
struct Gate {
    EngineState state;
    bool refused;
    bool instanceRefused;
    bool closes;
};

class GameCloseGate : public GameClose, public testing::WithParamInterface<Gate> {};

TEST_P(GameCloseGate, ClosesOnlyInGameOrWhenRefused) {
    const Gate& g = GetParam();
    engine->world.globals.EngineState = g.state;
    engine->refused = g.refused;
    engine->tick.instanceRefused = g.instanceRefused;

    // The return value and closeRequested have to agree. When the answer is no, the state, the
    // screen, the marker and the lists must all be as before.
    EXPECT_EQ(requestClose(*engine), g.closes);
    EXPECT_EQ(engine->tick.closeRequested, g.closes);
    if (g.closes) {
        EXPECT_EQ(engine->world.globals.EngineState, EngineState::closing);
        EXPECT_EQ(engine->tick.ScreenState, ScreenState::leer);
    } else {
        EXPECT_EQ(engine->world.globals.EngineState, g.state);
        EXPECT_EQ(engine->tick.ScreenState, ScreenState::voll);
        EXPECT_TRUE(fs::exists(marker()));
        EXPECT_TRUE(allListsHeld());
    }
}

// Without a refusal, ingame is the one state that closes, and an engine that is already closing
// turns down another request. Either kind of refusal lets a state close that would otherwise say
// no.
INSTANTIATE_TEST_SUITE_P(States, GameCloseGate,
                         testing::Values(Gate{EngineState::prepreloading, false, false, false},
                                         Gate{EngineState::preloading, false, false, false},
                                         Gate{EngineState::loading, false, false, false},
                                         Gate{EngineState::isloading, false, false, false},
                                         Gate{EngineState::loadingdone, false, false, false},
                                         Gate{EngineState::closing, false, false, false},
                                         Gate{EngineState::ingame, false, false, true},
                                         Gate{EngineState::isloading, true, false, true},
                                         Gate{EngineState::prepreloading, false, true, true}));

// The state stays readable until the engine object ends: the harness dumps it after the close.
TEST_F(GameClose, ClosingTheGameKeepsItsStateAndRemovesTheMarker) {
    // Asserted because the checks below only mean something after a granted close.
    ASSERT_TRUE(requestClose(*engine));
    EXPECT_TRUE(allListsHeld());
    EXPECT_FALSE(fs::exists(marker()));
    EXPECT_TRUE(engine->tick.closeRequested);
}

TEST_F(GameClose, RefusedGameKeepsItsListsButRemovesTheMarker) {
    // This state closes only because refused is set, which takes the request down the other path
    // to the same cleanup.
    engine->world.globals.EngineState = EngineState::isloading;
    engine->refused = true;
    ASSERT_TRUE(requestClose(*engine));
    EXPECT_TRUE(allListsHeld());
    EXPECT_FALSE(fs::exists(marker()));
}

TEST_F(GameClose, SecondInstanceLeavesTheRunningOnesMarkerAndWorkFolder) {
    engine->world.globals.EngineState = EngineState::prepreloading;
    engine->tick.instanceRefused = true;
    // Stands for the folder that the running instance is using, which this engine shares by path.
    fs::create_directories(engine->folders.work);
    touch(engine->folders.work / "font.png");

    ASSERT_TRUE(requestClose(*engine));
    // Called as well because this is the step that would otherwise delete the work folder.
    destroyWindow(*engine);
    EXPECT_TRUE(fs::exists(marker()));
    EXPECT_TRUE(fs::exists(engine->folders.work / "font.png"));
}

TEST_F(GameClose, DestroyingTheWindowRemovesTheWorkFolder) {
    // A reference into the engine, so the checks after the call rely on destroyWindow leaving the
    // path itself unchanged.
    const fs::path& work = engine->folders.work;
    for (const char* sub : {"fonts", "music", "ani"}) {
        fs::create_directories(work / sub);
        touch(work / sub / "a.bin");
    }
    touch(work / "room.png");
    // A read-only file must not stop the removal. Windows refuses to delete such a file until the
    // attribute is cleared.
    fs::permissions(work / "music" / "a.bin", fs::perms::owner_read);

    destroyWindow(*engine);
    EXPECT_FALSE(fs::exists(work));
    EXPECT_TRUE(fs::exists(work.parent_path()));
}

}  // namespace
}  // namespace qm
