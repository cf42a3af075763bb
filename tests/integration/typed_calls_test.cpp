#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/music.h"
#include "chars/walk_sound.h"
#include "game/engine.h"
#include "game/particles.h"
#include "game/room_change.h"
#include "game/subrooms.h"
#include "game_fixture.h"
#include "harness/state_dump.h"
#include "platform/local_clock.h"
#include "running_game.h"
#include "script/commands/characters.h"
#include "script/commands/cutscenes.h"
#include "script/commands/flow.h"
#include "script/execute.h"

// The engine calls command families through typed functions where it used to build a command
// text and run it. Each case plays the demo game twice from the same state, runs the text in one
// and the typed call in the other, and compares the whole state right after and a few seconds
// later.
namespace qm {
namespace {

using EngineStep = std::function<void(Engine&)>;

struct TypedCase {
    const char* name;
    EngineStep setup;  // run on both engines first
    std::string text;
    EngineStep typed;
};

// The demo game without the clock text of its main script, so that two runs a moment apart
// stay equal, with an idle animation for the hero, a background function and the garden ready
// as a coin room.
fixture::GameSpec typedCallsGame() {
    fixture::GameSpec game = fixture::steadyDemoGame();
    game.cutscenes.push_back({"tally", {"setnum (tally; +1)", "wait (1)"}, {}});
    game.looks[0].animations[13].frames[0].image1 = "hero_front";
    return game;
}

void nothing(Engine&) {}

void skipping(Engine& engine) {
    engine.script.cutmode.incutscene = true;
    engine.script.cutmode.jumpover = true;
}

void inSubroom(Engine& engine) {
    ExecuteCommand(engine, "subroom (garden; 200)");
}

void inCoinRoom(Engine& engine) {
    ExecuteCommand(engine, "coinsub (garden; 200)");
}

const TypedCase kCases[] = {
    {"ReturnFromSubroom", inSubroom, "return()", closeSubroom},
    {"finishSubroom", inSubroom, "realreturn", finishSubroom},
    {"CoinReturn", inCoinRoom, "coinreturn()", closeCoinRoom},
    {"finishCoinRoom", inCoinRoom, "realcoinreturn", finishCoinRoom},
    {"openCoinRoom", nothing, "coinsub(Garden;300)",
     [](Engine& e) { openCoinRoom(e, "garden", 300); }},
    {"loadRoom", nothing, "loadroom (garden)",
     [](Engine& e) { loadRoomUnlessSkipping(e, "garden"); }},
    {"LoadRoomWhileSkipping", skipping, "loadroom (garden)",
     [](Engine& e) { loadRoomUnlessSkipping(e, "garden"); }},
    {"StartFunction", nothing, "function (tally)",
     [](Engine& e) { commands::startFunction(e, "tally"); }},
    {"StepTo", nothing, "walkto (hero;+1;+0;3)",
     [](Engine& e) { ExecuteCommand(e, "stepto (hero; right)"); }},
    {"WalkTo", nothing, "walkto (hero; 10; 21; 1)",
     [](Engine& e) { commands::walkTo(e, 1, {.x = 10, .y = 21, .face = 1}); }},
    {"SetCharIdle", nothing, "setchar(hero ; -2)", [](Engine& e) { commands::setChar(e, 1, -2); }},
    {"SetCharWhileSkipping", skipping, "setchar(hero ; -2)",
     [](Engine& e) { commands::setChar(e, 1, -2); }},
    {"StopSkip", skipping, "stopskip()", commands::stopSkip},
    {"StopMusic", nothing, "stopmusic()", [](Engine& e) { stopMusic(e); }},
    {"SetWalkSound", nothing, "setwalksound (hero ; step)",
     [](Engine& e) { setWalkSound(e, 1, "step"); }},
    {"SetParticles", nothing, "setparticles (nix;5;100;0;0;0)",
     [](Engine& e) { setParticles(e, {.object = "nix", .speed = 5, .density = 100}); }},
};

class TypedCalls : public testing::TestWithParam<TypedCase> {
  protected:
    static void startAtFullScreen(test::RunningGame& run) {
        run.start(typedCallsGame());
        run.engine.localClock = std::make_unique<FixedLocalClock>(WallTime{});
        run.untilScreenFull();
        ASSERT_EQ(run.engine.tick.ScreenState, ScreenState::voll);
    }

    test::RunningGame byText;
    test::RunningGame byCall;
};

TEST_P(TypedCalls, AgreeWithTheCommandText) {
    const TypedCase& c = GetParam();
    startAtFullScreen(byText);
    startAtFullScreen(byCall);
    c.setup(byText.engine);
    c.setup(byCall.engine);

    ExecuteCommand(byText.engine, c.text);
    c.typed(byCall.engine);
    EXPECT_EQ(stateDump(byText.engine), stateDump(byCall.engine)) << "right after the call";

    byText.frame(150);
    byCall.frame(150);
    EXPECT_EQ(stateDump(byText.engine), stateDump(byCall.engine)) << "three seconds later";
}

INSTANTIATE_TEST_SUITE_P(Commands, TypedCalls, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TypedCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qm
