/*
 * Checks how a captured save is put back into a bare engine: which records are taken over, which
 * are replaced and which stay as they were. Each test captures a SaveGame, then changes the engine
 * so that leftovers would show, calls applySave and looks at the result. The engine stores used
 * here count from 1, while the inventories of a SavedCharacter count from 0.
 */
#include <gtest/gtest.h>

#include "game/engine.h"
#include "save/save_apply.h"
#include "save/save_capture.h"
#include "script_world.h"
#include "world/lookups.h"

namespace qm {
namespace {

// A bare engine with one script, one look and one character, without a game loaded.
class SaveApply : public testing::Test {
  protected:
    void SetUp() override {
        test::addScript(engine, "patrol", {"wait (1)"});
        engine.world.looks[1].name = "figure";
        engine.world.looks[1].charzoom = 80;
        Rroomchar& guard = engine.world.chars[1];
        guard.instance = "guard";
        guard.source = "figure";
        guard.sourcenum = 1;
    }

    Engine engine;
};

TEST_F(SaveApply, OnlyRunningTimersAreSaved) {
    // A countdown of 0 means the timer is not running, so slot 1 is left out and slot 4 becomes
    // entry 0 of the save.
    engine.script.timers[1] = {"setnum (a; 1)", 0};
    engine.script.timers[4] = {"setnum (b; 1)", 5};
    const SaveGame save = captureSave(engine);
    ASSERT_EQ(save.header.timers.size(), 1u);
    EXPECT_EQ(save.header.timers[0].command, "setnum (b; 1)");

    // Read back, the running timers fill the slots from the first.
    engine.script.timers[1] = {"stale", 3};
    applySave(engine, save);
    EXPECT_EQ(engine.script.timers[1].command, "setnum (b; 1)");
    EXPECT_EQ(engine.script.timers[1].countdown, 5);
    // The saved timer moved from slot 4 to slot 1, so its old slot has to be emptied or the
    // command would be there twice.
    EXPECT_EQ(engine.script.timers[4].command, "");
}

TEST_F(SaveApply, RecordsAreFoundByNameOrMadeAsTheRulesSay) {
    SaveGame save = captureSave(engine);
    save.booleans = {{"lamp", true}, {"fresh", true}};
    save.variables = {{"score", false, "", 10, 0.0}};
    save.functions = {{"patrol", 2}, {"patrol", 5}, {"gone", 1}};
    SavedCharacter guard;
    guard.instance = "guard";
    guard.iswhere = "hall";
    guard.inventoryPos = 3;
    // Index 0 here lands in the character's inventory 1, and inventoryPos 3 above belongs to that
    // same inventory.
    guard.inventories[0] = {{"key", 2}};
    SavedCharacter nobody;
    // Neither this character nor the object below has a match in the engine; applySave has to pass
    // over both and still finish.
    nobody.instance = "nobody";
    SavedObject lost;
    lost.room = "nowhere";
    lost.instance = "door";
    save.characters = {guard, nobody};
    save.objects = {lost};

    test::setNumber(engine, "old", 4, 4.0);
    engine.world.gamebools[1] = {"lamp", false};
    engine.world.gamebools[2] = {"later", true};
    // The save holds a position for inventory 1 alone, so the 7 set here has to fall back to 1.
    engine.world.chars[1].inventory_pos[2] = 7;
    applySave(engine, save);

    const World& w = engine.world;
    EXPECT_TRUE(w.gamebools.get(findGameBool(w, "lamp")).checked);
    EXPECT_TRUE(w.gamebools.get(findGameBool(w, "fresh")).checked);
    EXPECT_TRUE(w.gamebools.get(findGameBool(w, "later")).checked) << "not in the save: kept";
    EXPECT_EQ(findGameInt(w, "old"), -1) << "variables are replaced";
    EXPECT_EQ(test::numberOf(engine, "score"), 10);
    EXPECT_EQ(engine.script.functions[1].scriptname, "patrol");
    EXPECT_EQ(engine.script.functions[1].loopcount, 2) << "the first line of a name counts";
    EXPECT_EQ(engine.script.functions[1].scriptpart, (TStringList{"wait (1)"}));
    EXPECT_EQ(engine.script.functions[2].scriptname, "") << "no script of that name";
    const Rroomchar& c = w.chars.get(1);
    EXPECT_EQ(c.iswhere, "hall");
    EXPECT_EQ(c.charzoom_soll, 80) << "an empty zoom is the look's";
    EXPECT_EQ(c.charzoom_ist, 80);
    EXPECT_EQ(c.lastwalkto, (TPoint{99, 99}));
    EXPECT_EQ(c.inventory_pos[1], 3);
    EXPECT_EQ(c.inventory_pos[2], 1);
    EXPECT_EQ(c.inventory[1], (TStringList{"key"}));
    EXPECT_EQ(c.inventorycount[1], (TIntegerList{2}));
}

}  // namespace
}  // namespace qm
