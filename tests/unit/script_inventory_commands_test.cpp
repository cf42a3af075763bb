/*
 * Runs the inventory commands (additem, delitem, exchange, showinv, inv_up, inv_down) and checks
 * item lists, counts and scroll positions. Each character has five numbered inventories, and a
 * shared set under the owner name "none" serves when nobody is meant. The tests mostly change the
 * engine through run and read it back through listing, which turns an inventory into short
 * strings. Entries, positions and inventory numbers count from 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/engine.h"
#include "game/inventory_access.h"
#include "game/object_steps.h"
#include "script/execute.h"

namespace qm {
namespace {

// Characters bob (the focus) and eve, and the items key, goldkey, coin and map.
class InventoryCommands : public testing::Test {
  protected:
    // Works on whatever engine holds at the time, so a test that replaces the engine has to call
    // it again.
    void SetUp() override {
        World& w = engine->world;
        int i = 0;
        for (const char* item : {"key", "goldkey", "coin", "map"})
            w.items[++i].name = item;
        w.chars[1].instance = "bob";
        w.chars[2].instance = "eve";
        w.globals.focusCharacter = "bob";
    }

    void run(const std::string& command) { ExecuteCommand(*engine, command); }

    // "name" or "name x count" for each entry.
    std::vector<std::string> listing(std::string_view owner, int number = 1) const {
        // as_const makes the engine const for the lookup, to match the const reference it returns.
        // An owner that is not found gives the same empty listing as an empty inventory.
        ConstInventoryRef inv = inventoryOf(std::as_const(*engine), owner, number);
        std::vector<std::string> out;
        if (!inv) return out;
        for (std::size_t k = 0; k < inv.items->size(); ++k) {
            // The list of counts may be shorter than the list of items; an entry without a count
            // stands for one item.
            const int count = k < inv.counts->size() ? (*inv.counts)[k] : 1;
            out.push_back((*inv.items)[k] + (count == 1 ? "" : " x" + std::to_string(count)));
        }
        return out;
    }

    using List = std::vector<std::string>;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(InventoryCommands, AddItemChoosesTheOwnerAndTheInventory) {
    struct Case {
        const char* command;
        const char* owner;  // whose inventory gets the key
        int number;
    } cases[] = {
        {"additem (bob; key)", "bob", 1},     {"additem (BOB; KEY; 3)", "bob", 3},
        {"additem (self; key; 9)", "bob", 1},  // outside 1..5: inventory 1
        {"additem (self; key; 0)", "bob", 1}, {"additem (bob; key; 1+1)", "bob", 2},
        {"additem (eve; key; 5)", "eve", 5},  {"additem (none; key; 2)", "none", 2},
        {"additem (off; key)", "none", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The framework calls SetUp only once per test, so each new engine has to be filled by
        // hand here.
        engine = std::make_unique<Engine>();
        SetUp();
        run(c.command);
        for (const char* owner : {"bob", "eve", "none"}) {
            for (int k = 1; k <= kInventories; ++k) {
                // Looks through the inventories of all three owners, so a key that lands in the
                // wrong place or in two places fails as well.
                const bool here = std::string(owner) == c.owner && k == c.number;
                EXPECT_EQ(listing(owner, k), here ? List{"key"} : List{}) << owner << " " << k;
            }
        }
    }
}

TEST_F(InventoryCommands, SelfIsTheScriptsCharacterOrTheFocusOrTheSharedInventory) {
    // Index 2 is eve, who wins over the focus. With -1 the script has no character of its own and
    // the focus, bob, takes over; without a focus the shared inventory is used.
    engine->script.SelfChar = 2;
    run("additem (self; key)");
    engine->script.SelfChar = -1;
    run("additem (self; coin)");
    engine->world.globals.focusCharacter = "none";
    run("additem (self; map)");
    EXPECT_EQ(listing("eve"), List{"key"});
    EXPECT_EQ(listing("bob"), List{"coin"});
    EXPECT_EQ(listing("none"), List{"map"});
}

TEST_F(InventoryCommands, UnknownCharactersAndItemsChangeNothing) {
    engine->world.chars[200].instance = "ghost";  // beyond the first 127
    for (const char* command : {"additem (nobody; key)", "additem (ghost; key)",
                                "additem (bob; nothing)", "additem (; key)", "additem (bob; )"}) {
        run(command);
    }
    EXPECT_EQ(listing("bob"), List{});
    EXPECT_EQ(listing("none"), List{});
    // Read by index, because the lookup by name is the very thing that should not reach this
    // character.
    EXPECT_EQ(engine->world.chars.get(200).inventory[1], TStringList{});
}

TEST_F(InventoryCommands, CountedItemsAreListedOnceWithACount) {
    engine->world.settings.CountItems = true;
    run("additem (self; coin)");
    run("additem (self; key)");
    run("additem (self; coin)");
    // The second coin raises the count of the first entry, so the order is that of the first
    // additions.
    EXPECT_EQ(listing("bob"), (List{"coin x2", "key"}));
    // Takes one coin off the count, 2 to 1; the entry goes only with the last one.
    run("delitem (self; coin)");
    EXPECT_EQ(listing("bob"), (List{"coin", "key"}));
    EXPECT_EQ(engine->inventories.RemovedItemPos, -1) << "only a removed entry leaves a place";
    run("delitem (self; coin)");
    EXPECT_EQ(listing("bob"), (List{"key"}));

    engine->world.settings.CountItems = false;
    run("additem (self; key)");
    EXPECT_EQ(listing("bob"), (List{"key", "key"})) << "without counting every item is listed";
}

TEST_F(InventoryCommands, AnItemAddedSoonAfterARemovalTakesItsPlace) {
    for (const char* item : {"coin", "key", "map"})
        run(std::string("additem (self; ") + item + ")");
    run("delitem (self; key)");
    // key was the second entry, and its place is kept for 50 steps, one second.
    EXPECT_EQ(engine->inventories.RemovedItemPos, 2);
    EXPECT_EQ(engine->inventories.RemovedItemTimer, 50);
    // One step short of the limit, so the place is still open and goldkey goes between coin and
    // map.
    for (int t = 0; t < 49; ++t)
        removedItemTimerStep(*engine);
    run("additem (self; goldkey)");
    EXPECT_EQ(listing("bob"), (List{"coin", "goldkey", "map"}));
    // Using the place closes it; otherwise the next item would land there as well.
    EXPECT_EQ(engine->inventories.RemovedItemPos, -1);
    EXPECT_EQ(engine->inventories.RemovedItemTimer, 0);

    // After a second the place is forgotten: the next item goes to the end.
    run("delitem (self; coin)");
    for (int t = 0; t < 50; ++t)
        removedItemTimerStep(*engine);
    EXPECT_EQ(engine->inventories.RemovedItemPos, -1);
    run("additem (self; key)");
    EXPECT_EQ(listing("bob"), (List{"goldkey", "map", "key"}));
}

TEST_F(InventoryCommands, RemovingBeyondTheFirstShownEntryScrollsBackToTheStart) {
    for (const char* item : {"coin", "key", "map"})
        run(std::string("additem (self; ") + item + ")");
    Rroomchar& bob = engine->world.chars[1];
    // The list is shown from its second entry on. After coin is gone 2 entries remain and position
    // 2 still exists; after map is gone only 1 remains, and the position falls back to 1.
    bob.inventory_pos[1] = 2;
    run("delitem (bob; coin)");
    EXPECT_EQ(bob.inventory_pos[1], 2) << "two entries still reach the first shown one";
    run("delitem (bob; map)");
    EXPECT_EQ(bob.inventory_pos[1], 1);
    run("delitem (bob; goldkey)");  // not listed
    EXPECT_EQ(listing("bob"), List{"key"});
}

TEST_F(InventoryCommands, ExchangeSwapsAllFiveInventoriesButNotTheirPositions) {
    // With counting on, the two coins are one entry, which shows that the counts move along with
    // the items.
    engine->world.settings.CountItems = true;
    run("additem (bob; coin)");
    run("additem (bob; coin)");
    run("additem (bob; map; 4)");
    run("additem (eve; key; 2)");
    engine->world.chars[1].inventory_pos[1] = 2;
    run("exchange (self; eve)");
    EXPECT_EQ(listing("eve", 1), List{"coin x2"});
    EXPECT_EQ(listing("eve", 4), List{"map"});
    EXPECT_EQ(listing("bob", 2), List{"key"});
    EXPECT_EQ(listing("bob", 1), List{});
    // Scroll positions belong to the character: bob keeps 2 even though his inventory 1 is now
    // empty.
    EXPECT_EQ(engine->world.chars.get(1).inventory_pos[1], 2);
    EXPECT_EQ(engine->world.chars.get(2).inventory_pos[1], 1);

    // Both sides have to be known characters. The shared inventory is not one, so neither command
    // changes anything.
    run("exchange (none; eve)");
    run("exchange (eve; nobody)");
    EXPECT_EQ(listing("eve", 1), List{"coin x2"});
}

TEST_F(InventoryCommands, ShowInvChoosesTheShownInventory) {
    struct Case {
        // Sums are worked out first. A number outside 1 to 5, or text that is no number, chooses
        // inventory 1.
        const char* command;
        int shown;
    } cases[] = {
        {"showinv (3)", 3}, {"showinventory (5)", 5}, {"showinv (1+1)", 2},
        {"showinv (6)", 1}, {"showinv (0)", 1},       {"showinv (x)", 1},
    };
    for (const Case& c : cases) {
        engine->inventories.ShownInventory = 1;
        run(c.command);
        EXPECT_EQ(engine->inventories.ShownInventory, c.shown) << c.command;
    }
}

TEST_F(InventoryCommands, InvUpAndDownScrollTheFocusInventory) {
    // inv_down moves only if the target entry exists, and otherwise stays put: from 1, 3 steps
    // reach entry 4 of 4, but 4 steps would need a fifth. inv_up stops at 1 instead, so 5 steps up
    // from 3 give 1. Negative steps and text that is no number move nothing.
    struct Case {
        const char* command;
        int from;
        int to;
    } cases[] = {
        {"inv_down (2)", 1, 3},  // 4 entries: 3 + 2 is more
        {"inv_down (3)", 1, 4},  {"inv_down (4)", 1, 1}, {"inv_down (1)", 4, 4},
        {"inv_up (2)", 4, 2},    {"inv_up (5)", 3, 1},   {"inv_up (x)", 3, 3},
        {"inv_down (-2)", 3, 3},
    };
    for (const char* item : {"coin", "key", "map", "goldkey"})
        run(std::string("additem (bob; ") + item + "; 2)");
    // The scroll commands act on the shown inventory, so it has to be the one the items went into.
    engine->inventories.ShownInventory = 2;
    for (const Case& c : cases) {
        int& pos = engine->world.chars[1].inventory_pos[2];
        pos = c.from;
        run(c.command);
        EXPECT_EQ(pos, c.to) << c.command << " from " << c.from;
    }

    // With the focus on nobody the shared inventory scrolls.
    engine->world.globals.focusCharacter = "none";
    run("additem (none; key; 2)");
    run("additem (none; map; 2)");
    run("inv_down (1)");
    // The shared inventory keeps its own position: from 1, one step down reaches the second of its
    // two entries.
    EXPECT_EQ(engine->inventories.SharedInventory[2].pos, 2);
}

}  // namespace
}  // namespace qm
