#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/engine.h"
#include "game/main_tick.h"
#include "game_fixture.h"
#include "game_folder.h"
#include "platform/clock.h"
#include "run_process.h"
#include "running_game.h"
#include "script/execute.h"
#include "script_world.h"
#include "temp_dir.h"
#include "world/lookups.h"

namespace qm {
namespace {
namespace fs = std::filesystem;

// The minimal game with objects and items: in its room a box at (100, 100) and a door at
// (300, 100) whose states 1 to 4 show one frame for two ticks each (state 3's frame counts
// itself in "seen3"), and the items key, goldkey and coin. The cutscene "play" is empty; tests
// fill it.
fixture::GameSpec objectsGame() {
    using namespace fixture;
    GameSpec game = minimalGame();
    game.images.push_back(imageFile("plank", solidPicture(16, 16, 0xFF806040)));
    ObjectSpec plank = makeObject("plank", "plank", 16, 16);
    for (int s = 0; s < 4; ++s) {
        plank.states[s].frames[0].image1 = "plank";
        plank.states[s].animspeed = 2;
    }
    plank.states[2].frames[0].skriptzeile = "setnum (seen3; +1)";
    game.objects = {plank};
    RoomSpec& room = game.rooms[0];
    room.objects = {
        RoomObjectSpec{.name = "box", .object = "plank", .x = 100, .y = 100},
        RoomObjectSpec{.name = "door", .object = "plank", .x = 300, .y = 100},
    };
    game.items = {makeItem("key", "plank"), makeItem("goldkey", "plank"),
                  makeItem("coin", "plank")};
    game.cutscenes.push_back({"play", {}, {}});
    return game;
}

// The game running in this process, one tick per 20 ms frame.
class PlayObjects : public testing::Test, protected test::RunningGame {
  protected:
    void start(const fixture::GameSpec& game) {
        RunningGame::start(game);
        untilScreenFull();
        ASSERT_EQ(engine.tick.ScreenState, ScreenState::voll);
    }

    // Starts the cutscene "play" with these lines and runs the tick it waits before its first
    // line; the next frame runs it.
    void play(TStringList lines) {
        engine.world.cutscenes[findCutscene(engine.world, "play")].skript = std::move(lines);
        ExecuteCommand(engine, "cutscene (play)");
        frame();
    }

    // Frames until the number variable `name` is set; -1 when it is not within `limit`.
    int framesUntil(const char* name, int limit = 300) {
        for (int f = 1; f <= limit; ++f) {
            frame();
            if (test::numberOf(engine, name) != 0) return f;
        }
        return -1;
    }

    const Rroomobj& object(const char* name) {
        const Rroom& room = engine.world.rooms.get(findRoom(engine.world, "room"));
        return room.objekt.get(findRoomObject(room, name));
    }
    const TStringList& inventory(int k = 1) {
        return engine.world.chars.get(findCharacter(engine.world, "player")).inventory[k];
    }
};

TEST_F(PlayObjects, AOneSecondMoveWithWaitHoldsTheCutsceneFor51Ticks) {
    start(objectsGame());
    play({"moveobj (box; 200; 100; 1000ms; wait)", "setnum (after; 1)"});
    frame();  // the move starts and its first step is taken
    EXPECT_EQ(object("box").sollpos, (TPoint{200, 100}));
    EXPECT_EQ(object("box").position, (TPoint2{102, 100}));
    EXPECT_EQ(framesUntil("after"), 51);
    EXPECT_EQ(object("box").position, (TPoint2{200, 100})) << "arrived exactly";
}

TEST_F(PlayObjects, ARelativeMoveGoesFromTheTarget) {
    start(objectsGame());
    play({"moveobj (box; +10; 0; 5)", "moveobj (box; +10; +0; 5; wait)", "setnum (after; 1)"});
    EXPECT_GT(framesUntil("after"), 0);
    EXPECT_EQ(object("box").position, (TPoint2{120, 0}));
}

TEST_F(PlayObjects, AStateSequencePlaysThroughTheTickAndRunsFrameScripts) {
    start(objectsGame());
    play({"setobj (door; 2; 3; 4)", "setnum (after; 1)"});
    frame();
    std::vector<int> states{object("door").zustand};
    for (int t = 0; t < 8; ++t) {
        frame();
        states.push_back(object("door").zustand);
    }
    // One frame of two ticks per state; state 4 then loops.
    // The state set in a tick has had its first tick in it, as characters' animations do.
    EXPECT_EQ(states, (std::vector<int>{2, 3, 3, 4, 4, 4, 4, 4, 4}));
    EXPECT_EQ(test::numberOf(engine, "seen3"), 1);
}

TEST_F(PlayObjects, ASkippedCutsceneShowsTheLastStateAndRemovesAndIgnores) {
    start(objectsGame());
    play({"setobj (door; 2; 3; 4)", "setobj (box; 11)", "setobj (box; -1)", "setnum (after; 1)"});
    engine.script.cutmode.jumpover = true;
    frame();
    EXPECT_EQ(object("door").zustand, 4);
    EXPECT_EQ(findRoomObject(engine.world.rooms.get(findRoom(engine.world, "room")), "box"), -1);
    for (int t = 0; t < 6; ++t)
        frame();
    EXPECT_EQ(test::numberOf(engine, "seen3"), 0) << "state 3 was never shown";
}

struct PlaceCase {
    const char* wait;
    std::vector<std::string> listed;
};

class PlayRemovedItemPlace : public PlayObjects, public testing::WithParamInterface<PlaceCase> {};

TEST_P(PlayRemovedItemPlace, AnItemAddedWithinASecondTakesTheRemovedItemsPlace) {
    start(objectsGame());
    play({"additem (self; key)", "additem (self; coin)", "delitem (self; key)", GetParam().wait,
          "additem (self; goldkey)", "setnum (after; 1)"});
    EXPECT_GT(framesUntil("after"), 0);
    EXPECT_EQ(inventory(), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(PlayObjects, PlayRemovedItemPlace,
                         testing::Values(PlaceCase{"wait (0.9)", {"goldkey", "coin"}},
                                         PlaceCase{"wait (1.1)", {"coin", "goldkey"}}));

TEST_F(PlayObjects, CountedItemsAndAnInventoryNumberOutOfRange) {
    fixture::GameSpec game = objectsGame();
    game.options.countItems = true;
    start(game);
    play({"additem (self; coin; 9)", "additem (self; key)", "additem (self; coin)",
          "setnum (after; 1)"});
    EXPECT_GT(framesUntil("after"), 0);
    EXPECT_EQ(inventory(1), (TStringList{"coin", "key"}));
    const Rroomchar& player = engine.world.chars.get(findCharacter(engine.world, "player"));
    EXPECT_EQ(player.inventorycount[1], (TIntegerList{2, 1}));
}

// The same edge cases through the headless harness: commands as input events, the result in the
// state dump.
TEST(PlayObjectsHarness, ExecutedCommandsShowInTheStateDump) {
    test::TempDir home;
    fixture::writeGame(objectsGame(), home / "game");
    const fs::path input = home / "input.txt";
    const fs::path dump = home / "state.json";
    std::ofstream(input) << "70 exec setobj (door; 2; 3; 4)\n"
                            "70 exec moveobj (box; +10; 0; 5)\n"
                            "70 exec additem (player; key; 9)\n"
                            "70 exec additem (player; coin)\n"
                            "71 exec delitem (player; key)\n"
                            "80 exec additem (player; goldkey)\n"
                            "100 quit\n";
    auto r = test::runEngine({"--headless", "--input", input.string(), "--dump-state",
                              dump.string(), (home / "game").string()},
                             home.path().string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in);
    nlohmann::json objects;
    for (const nlohmann::json& room : state["rooms"]) {
        if (room["name"] == "room") objects = room["objects"];
    }
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]["name"], "box");
    EXPECT_EQ(objects[0]["position"], nlohmann::json::array({110, 0}));
    EXPECT_EQ(objects[0]["target"], nlohmann::json::array({110, 0}));
    EXPECT_EQ(objects[1]["name"], "door");
    EXPECT_EQ(objects[1]["state"], 4);
    nlohmann::json player;
    for (const nlohmann::json& c : state["characters"]) {
        if (c["name"] == "player") player = c;
    }
    EXPECT_EQ(player["inventories"][0], nlohmann::json::parse(R"([{"item": "goldkey", "count": 1},
                                        {"item": "coin", "count": 1}])"));
}

}  // namespace
}  // namespace qm
