#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action_text.h"
#include "game/cursor_slots.h"
#include "game/engine.h"
#include "game/hover.h"
#include "game/item_grid.h"
#include "input/mouse_events.h"

namespace qm {
namespace {

// A 640 x 480 game in game showing room 1 ("room"), with an object definition of 100 x 100
// and a look whose standing frame is 20 x 40 with its foot point at the bottom centre.
class MouseWorld : public testing::Test {
  protected:
    MouseWorld() {
        World& w = world();
        w.globals.GameWidth = 640;
        w.globals.GameHeight = 480;
        w.globals.EngineState = EngineState::ingame;
        w.globals.currentRoom = 1;
        engine->tick.ScreenState = ScreenState::voll;
        w.rooms[1].name = "room";
        w.objs[1].name = "square";
        w.objs[1].width = 100;
        w.objs[1].height = 100;
        Rcharacter& look = w.looks[1];
        look.name = "figure";
        look.width[1] = 20;
        look.height[1] = 40;
        look.middle[1] = {10, 40};
    }

    World& world() { return engine->world; }

    // Object `n` of room `room` named `name` at (x, y), in state 1 with a script.
    Rroomobj& placeObject(int room, int n, const std::string& name, float x, float y,
                          int viewstyle = 0, int viewpoint = 0) {
        Rroomobj& o = world().rooms[room].objekt[n];
        o.instance = name;
        o.source = "square";
        o.sourcenum = 1;
        o.position = {x, y};
        o.zustand = 1;
        o.viewstyle = viewstyle;
        o.viewpoint = viewpoint;
        o.skript = {"on (click) setnum (x; 1)"};
        return o;
    }
    // A character standing with its foot point at (x, y) in the current room.
    Rroomchar& placeCharacter(int slot, const std::string& name, float x, float y) {
        Rroomchar& c = world().chars[slot];
        c.instance = name;
        c.source = "figure";
        c.sourcenum = 1;
        c.iswhere = "room";
        c.position = {x, y};
        c.aktion = 1;
        c.startdirection = 1;
        return c;
    }
    void giveFocusInventory(std::vector<std::string> items, int pos) {
        Rroomchar& hero = placeCharacter(9, "hero", 600, 470);
        world().globals.focusCharacter = "hero";
        hero.inventory[1] = items;
        hero.inventorycount[1] = std::vector<int32_t>(items.size(), 1);
        hero.inventory_pos[1] = pos;
        for (std::size_t i = 0; i < items.size(); ++i)
            world().items[static_cast<int>(i) + 1].name = items[i];
    }
    // Room 2 as the taskbar: a bar 60 pixels high at the bottom with a grid of `columns` x 1
    // cells of 50 pixels, 10 apart.
    void addTaskbar(int columns) {
        GameSettings& s = world().settings;
        s.TaskbarOn = true;
        s.taskbarRoom = "bar";
        s.taskbarHeight = 60;
        s.taskbarPosition = 60;
        Rroom& bar = world().rooms[2];
        bar.name = "bar";
        bar.height = 480;
        bar.has_itemmap = true;
        bar.itemmap = {0, 0, columns, 1};
        bar.itemwidth = 1.0;
        bar.itemheight = 1.0;
        bar.itemspacing = 10;
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

std::vector<std::string> itemsOf(const std::vector<ItemGridCell>& cells) {
    std::vector<std::string> names;
    for (const ItemGridCell& c : cells)
        names.push_back(c.item);
    return names;
}

TEST_F(MouseWorld, ItemGridShowsTheInventoryFromItsFirstShownEntry) {
    addTaskbar(3);
    struct Case {
        int pos;
        std::vector<std::string> shown;
    } cases[] = {{1, {"a", "b", "c"}}, {2, {"b", "c", "d"}}, {4, {"d", "e"}}, {6, {}}};
    for (const Case& c : cases) {
        giveFocusInventory({"a", "b", "c", "d", "e"}, c.pos);
        EXPECT_EQ(itemsOf(itemGridCells(*engine, ItemGridRoom::Taskbar)), c.shown) << c.pos;
    }
}

TEST_F(MouseWorld, ItemGridCellsFollowTheTaskbarSlideAndSkipUnknownItems) {
    addTaskbar(3);
    giveFocusInventory({"a", "ghost", "c"}, 1);
    world().items[2].name = "b";          // no item is named "ghost"
    world().settings.taskbarOffset = 20;  // slid down by 20 pixels
    const std::vector<ItemGridCell> cells = itemGridCells(*engine, ItemGridRoom::Taskbar);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].entry, 0);
    EXPECT_EQ(cells[1].entry, 2);
    // Left 30 pixels in, 5 below the bar's top edge (480 - 60 + 20); 50-pixel cells 10 apart.
    EXPECT_EQ((std::vector<int>{cells[0].x, cells[0].y, cells[0].w, cells[0].h}),
              (std::vector<int>{30, 445, 50, 50}));
    EXPECT_EQ(cells[1].x, 150);
    world().globals.focusCharacter = "none";
    EXPECT_TRUE(itemGridCells(*engine, ItemGridRoom::Taskbar).empty()) << "the shared list";
}

TEST_F(MouseWorld, HoverFindsTheLastDrawnElement) {
    addTaskbar(5);
    giveFocusInventory({"key"}, 1);
    placeObject(1, 1, "back", 100, 100);
    placeObject(1, 2, "front", 150, 150, 2);
    placeObject(1, 3, "post", 400, 100, 1, 9);  // depth row 9 (rows of 20 pixels)
    placeCharacter(1, "guard", 450, 160);       // row 8: behind the post
    placeCharacter(2, "cat", 450, 210);         // row 10: in front of it
    placeObject(2, 1, "button", 300, 10);       // on the taskbar
    struct Case {
        int x, y;
        const char* hover;
    } cases[] = {
        {120, 120, "obj1"}, {160, 160, "obj2"},  // view style 2 over style 0
        {450, 150, "obj3"},                      // the post hides the guard
        {455, 190, "chr2"},                      // the cat hides the post
        {50, 300, "walk"},  {320, 450, "bed1"},
        {40, 440, "ite1"},  {200, 440, ""},  // the taskbar's free part is no floor
    };
    for (const Case& c : cases)
        EXPECT_EQ(elementText(hoverElementAt(*engine, c.x, c.y)), c.hover) << c.x << "," << c.y;
    world().globals.focusCharacter = "cat";
    EXPECT_EQ(elementText(hoverElementAt(*engine, 455, 190)), "obj3")
        << "the focus character is not found";
}

TEST_F(MouseWorld, WindowPixelsMapThroughTheOutputRectangle) {
    EXPECT_EQ(mouseGamePixel(*engine, 37, 41).x, 37) << "no output rectangle: one to one";
    engine->geometry.outputRect = {80, 0, 1360, 960};  // twice the game size, pillar-boxed
    const GamePoint game = mouseGamePixel(*engine, 80 + 2 * 123, 2 * 45);
    EXPECT_EQ(game.x, 123);
    EXPECT_EQ(game.y, 45);
    const GamePoint window = mouseWindowPixel(*engine, 123, 45);
    EXPECT_EQ(window.x, 80 + 246);
    EXPECT_EQ(window.y, 90);
    EXPECT_EQ(mouseGamePixel(*engine, 40, 0).x, -20) << "beside the game";
}

TEST_F(MouseWorld, CursorSlotsCycleThroughTheDefinedOnes) {
    Rmouse& mouse = world().mouse;
    for (int slot : {1, 3, 4, 7})
        mouse.frame[slot][1] = "cursor";
    struct Case {
        int from, next, previous;
    } cases[] = {{1, 3, 7}, {3, 4, 1}, {4, 7, 3}, {7, 1, 4}, {9, 1, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(nextDefinedSlot(mouse, c.from), c.next) << c.from;
        EXPECT_EQ(previousDefinedSlot(mouse, c.from), c.previous) << c.from;
    }
    world().actionCommands[1] = {"look", "Look at", "Look at"};
    mouse.commands[3] = 3;
    mouse.commands[4] = 2;  // no action
    selectCursorSlot(*engine, 3);
    EXPECT_EQ(engine->interaction.CurrentAction, "look");
    selectCursorSlot(*engine, 4);
    EXPECT_EQ(engine->interaction.CurrentAction, "");
}

TEST_F(MouseWorld, ActionTextNamesTheActionAndTheElement) {
    world().actionCommands[1] = {"use", "Use", "Use"};
    world().settings.defaultActionWord = "Walk to";
    struct Case {
        const char* what;
        std::string action, info, linkPrefix, pending;
        ScreenState screen;
        std::string text;
    } cases[] = {
        {"no action", "", "1Door", "", "", ScreenState::voll, "Walk to Door"},
        {"an action", "use", "0Door", "", "", ScreenState::voll, "Use Door"},
        {"an action without a verb", "link", "1Door", "", "", ScreenState::voll, "Door"},
        {"linking", "link", "1Door", "Use Key with ", "", ScreenState::voll, "Use Key with Door"},
        {"a pending action", "use", "1Box", "", "Use Door", ScreenState::voll, "Use Door"},
        {"the room fading", "use", "1Door", "", "", ScreenState::fadein, ""},
    };
    for (const Case& c : cases) {
        Interaction& in = engine->interaction;
        in.CurrentAction = c.action;
        in.InfoName = c.info;
        in.LinkPrefix = c.linkPrefix;
        in.PendingActionText = c.pending;
        engine->tick.ScreenState = c.screen;
        BuildActionText(*engine);
        EXPECT_EQ(in.ActionText, c.text) << c.what;
    }
}

}  // namespace
}  // namespace qm
