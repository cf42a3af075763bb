#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "game/engine.h"
#include "game/load_game.h"
#include "game_fixture.h"
#include "harness/state_dump.h"
#include "running_game.h"
#include "save/save_game.h"
#include "save/save_paths.h"
#include "script/execute.h"
#include "script_world.h"
#include "util/safe_file.h"
#include "util/text_file.h"
#include "world/lookups.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The minimal game (counting items) with a second room "cellar" holding the character guard, a
// subroom "pause", the objects box and door in the first room, the items key and coin, the function
// scripts "patrol" (it waits) and "greet" (it sets "greeted") and a text scene "talk".
fixture::GameSpec savesGame() {
    using namespace fixture;
    GameSpec game = minimalGame();
    game.options.countItems = true;
    game.images.push_back(imageFile("plank", solidPicture(16, 16, 0xFF806040)));
    ObjectSpec plank = makeObject("plank", "plank", 16, 16);
    for (auto& state : plank.states)
        state.frames[0].image1 = "plank";
    game.objects = {plank};
    game.rooms[0].objects = {
        RoomObjectSpec{.name = "box", .object = "plank", .x = 100, .y = 100},
        RoomObjectSpec{.name = "door", .object = "plank", .x = 300, .y = 100},
    };
    game.rooms.push_back(makeRoom("cellar", "background"));
    game.rooms.push_back(makeRoom("pause", "background"));
    CharacterSpec guard;
    guard.name = "guard";
    guard.look = "figure";
    guard.room = "cellar";
    guard.x = 100;
    guard.y = 300;
    game.characters.push_back(guard);
    game.items = {makeItem("key", "plank"), makeItem("coin", "plank")};
    game.cutscenes.push_back({"patrol", {"wait (5)"}, {}});
    game.cutscenes.push_back({"greet", {"setnum (greeted; 1)"}, {}});
    game.cutscenes.push_back({"talk",
                              {"level (1) {", "row (1; Hello; true) {", "endscene ()", "}",
                               "row (2; Bye; true) {", "endscene ()", "}", "}"},
                              {}});
    return game;
}

// What a save does not hold or what runs on by itself between saving and loading: the clock,
// the console, where running scripts and timers stand in their counts, the mouse.
json comparable(json dump) {
    for (const char* key : {"tick", "inGameTicks", "console", "interaction", "hoverId", "mouse"})
        dump.erase(key);
    json& script = dump["script"];
    script.erase("queues");
    script.erase("waits");
    script.erase("cutscene");
    dump["textScene"].erase("phase");        // a load starts the scene's offer anew
    dump["sound"]["music"].erase("volume");  // fades toward the saved volume target
    for (json& f : script["functions"])
        for (const char* key : {"warten", "line", "column"})
            f.erase(key);
    for (json& t : script["timers"])
        t.erase("countdown");
    return dump;
}

class SaveGames : public testing::Test, protected test::RunningGame {
  protected:
    void SetUp() override {
        start(savesGame());
        untilScreenFull();
        ASSERT_EQ(engine.tick.ScreenState, ScreenState::voll);
    }

    void run(std::initializer_list<std::string_view> commands) { test::run(engine, commands); }

    Rroom& room(const char* name) { return engine.world.rooms[findRoom(engine.world, name)]; }
    Rroomobj& object(const char* name) {
        Rroom& r = room("room");
        return r.objekt[findRoomObject(r, name)];
    }
    Rroomchar& character(const char* name) {
        return engine.world.chars[findCharacter(engine.world, name)];
    }
    fs::path slot(int n) const { return slotFile(engine.folders, n); }

    // Play to a state that touches every kind of saved record.
    void playToAState() {
        run({"setnum (score; 10)", "setstring (name; Ann Lee)", "setbool (lamp; true)",
             "setobj (door; 3)", "additem (guard; key)", "additem (guard; coin)",
             "additem (guard; coin)", "textout (t1; Hello; 100; 50)", "function (patrol; -1)",
             "activate (talk; 1; 2)", "deactivate (talk; 2; 1)", "group (lamps; box; door)",
             "setwalkmap (cellar; 10; 5; false)", "musicvolume (40)"});
        engine.script.timers[1] = {"setnum (fired; 1)", 400};
        Rroomobj& box = object("box");
        box.position = {150, 120};
        box.sollpos = {150, 120};
        box.lightist[1] = box.lightsoll[1] = 100;
        box.alphaist = box.alphasoll = 128;
        Rroomchar& guard = character("guard");
        guard.lightist[2] = guard.lightsoll[2] = 50;
        guard.alphaist = guard.alphasoll = 200;
        room("room").lightist[3] = room("room").light[3] = 20;
        frame();
    }

    // Change every part of that state again.
    void changeEverything() {
        run({"setnum (score; 99)", "setstring (name; Bob)", "setbool (lamp; false)",
             "setbool (later; true)", "setobj (door; 1)", "delitem (guard; coin)",
             "textout (t1; Bye; 10; 10)", "stopfunction (patrol)", "activate (talk; 2; 1)",
             "group (lamps; door)", "setwalkmap (cellar; 10; 5; true)", "setnum (extra; 5)",
             "musicvolume (90)"});
        engine.script.timers[1] = {};
        object("box").position = {10, 10};
        object("box").alphaist = 255;
        character("guard").alphaist = 10;
        // The focus character's room is shown: moving the player changes the room.
        run({"beamto (player; cellar; 10; 20; 1)"});
        frame();
        untilScreenFull(frames + 300);
    }

    void loadAndWait(int n) {
        loadgame(engine, n);
        frame();
        untilScreenFull(frames + 300);
    }
};

TEST_F(SaveGames, LoadingASlotRestoresTheWholeSavedState) {
    playToAState();
    json before = comparable(stateDump(engine));
    savegame(engine, 3);
    ASSERT_TRUE(fs::exists(slot(3)));
    changeEverything();
    ASSERT_EQ(stateDump(engine)["currentRoom"], "cellar");

    loadAndWait(3);
    ASSERT_EQ(engine.tick.ScreenState, ScreenState::voll);
    EXPECT_TRUE(engine.console.contains("Saveslot 3 loaded."));
    json after = comparable(stateDump(engine));
    // A boolean made after saving keeps its value: the save names only the ones it had.
    before["booleans"]["later"] = true;
    before["saveSlots"] = json::array({3});
    EXPECT_EQ(after, before) << json::diff(before, after).dump(1);
    EXPECT_TRUE(room("cellar").walkmap.blocked(10, 5));
    EXPECT_EQ(engine.script.timers[1].command, "setnum (fired; 1)");
    EXPECT_GT(engine.script.timers[1].countdown, 390);
}

TEST_F(SaveGames, LoadingWaitsForTheFadeOutAndRunsTheGivenFunction) {
    savegame(engine, 4);
    run({"setnum (score; 99)", "loadgame (4; greet)"});
    EXPECT_EQ(engine.tick.ScreenState, ScreenState::fadeout);
    EXPECT_EQ(engine.room.PendingRoomCommand, std::string(kLoadGameMarker));
    EXPECT_EQ(number("score"), 99) << "nothing is applied before the fade";
    untilScreenFull(frames + 300);
    EXPECT_EQ(number("score"), 0);
    EXPECT_EQ(number("greeted"), 1) << "the function named with the load has run";
}

TEST_F(SaveGames, ARunningTextSceneOffersItsRowsAgainAfterLoading) {
    run({"deactivate (talk; 1; 2)", "textscene (talk)"});
    frame(10);
    const json offer = stateDump(engine)["textScene"];
    ASSERT_EQ(offer["rows"], json::array({"1Hello"}));
    savegame(engine, 9);
    run({"endscene ()"});
    frame(20);
    ASSERT_EQ(stateDump(engine)["textScene"]["active"], false);

    loadAndWait(9);
    frame(10);
    EXPECT_EQ(stateDump(engine)["textScene"], offer);
}

TEST_F(SaveGames, SavingInASubroomLeavesIt) {
    run({"subroom (pause)"});
    frame(30);
    ASSERT_TRUE(engine.room.subroom.active);
    run({"savegame (5)"});
    EXPECT_TRUE(fs::exists(slot(5)));
    EXPECT_FALSE(engine.room.subroom.shown) << "closing";
    frame(30);
    EXPECT_FALSE(engine.room.subroom.active);
}

TEST_F(SaveGames, AMissingOrDamagedSlotChangesNothing) {
    playToAState();
    savegame(engine, 6);
    const std::string whole = readFileBytes(slot(6)).value();
    ASSERT_TRUE(writeFileSafely(slot(6), whole.substr(0, whole.size() / 2)));
    const json before = stateDump(engine);

    for (int n : {6, 8}) {
        run({n == 6 ? "loadgame (6)" : "loadgame (8)"});
        EXPECT_EQ(engine.tick.ScreenState, ScreenState::voll) << "no fade for slot " << n;
        EXPECT_EQ(engine.room.PendingRoomCommand, "");
    }
    json after = stateDump(engine);
    EXPECT_TRUE(engine.console.contains("Saveslot 6 not loaded, "));
    EXPECT_EQ(after["console"].size(), before["console"].size() + 1) << "slot 8 reports nothing";
    after.erase("console");
    json expected = before;
    expected.erase("console");
    EXPECT_EQ(after, expected);
}

TEST_F(SaveGames, RestartReturnsToTheStartState) {
    const json start = comparable(stateDump(engine));
    playToAState();
    run({"restart ()"});
    untilScreenFull(frames + 300);
    frame(5);
    json now = comparable(stateDump(engine));
    json expected = start;
    // The restart point was written before the game made the boolean, so it keeps its value.
    expected["booleans"]["lamp"] = true;
    EXPECT_EQ(now, expected) << json::diff(expected, now).dump(1);
}

TEST_F(SaveGames, TheSlotListShowsInTheStateDump) {
    savegame(engine, 2);
    savegame(engine, 12);
    EXPECT_EQ(stateDump(engine)["saveSlots"], json::array({2, 12}));
    EXPECT_TRUE(fs::exists(engine.folders.user / "saves" / "save.012"));
}

// A save killed before its new file replaces the old one leaves the old save as it was.
TEST_F(SaveGames, ASaveKilledBeforeItsRenameKeepsTheOldSave) {
    run({"setnum (score; 10)"});
    savegame(engine, 7);
    const std::string old = readFileBytes(slot(7)).value();
    run({"setnum (score; 20)"});
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const SafeWriteProbe killBeforeRename = [](SafeWriteStep step) {
        if (step == SafeWriteStep::Rename) _exit(9);
        return true;
    };
    EXPECT_EXIT(savegame(engine, 7, killBeforeRename), testing::ExitedWithCode(9), "");
    EXPECT_EQ(readFileBytes(slot(7)).value(), old);

    // Refused by the system instead: the same, with a console line.
    const SafeWriteProbe refuseRename = [](SafeWriteStep step) {
        return step != SafeWriteStep::Rename;
    };
    savegame(engine, 7, refuseRename);
    EXPECT_EQ(readFileBytes(slot(7)).value(), old);
    EXPECT_TRUE(engine.console.contains("Game not saved to slot 7, "));
}

}  // namespace
}  // namespace qm
