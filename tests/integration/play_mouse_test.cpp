/*
 * Checks what mouse events do in a running game: which element is under the pointer, which script
 * blocks run and in what order, and how verbs, item links, gives, right clicks and the verb coin
 * act on it. mouseGame builds a room whose objects append a word to the string "log" in their
 * blocks, so a test can read the order of events from one text. MouseRun plays the game in this
 * process, feeding it positions and buttons and stepping frames until an effect shows. The last
 * fixture hands events to a separate engine process as an input file and compares the JSON state
 * it dumps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/action_text.h"
#include "game/engine.h"
#include "game/main_tick.h"
#include "game_fixture.h"
#include "game_folder.h"
#include "input/mouse_events.h"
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

// A block that appends `word` to the string variable "log".
std::string logs(const std::string& word) {
    // The script replaces [log] with the present text, so ":" becomes ": mouse-door" and then ":
    // mouse-door out-door". The single blank between words is what logged searches by.
    return "setstring (log; [log] " + word + ")";
}

// The state defaults to 1, in which an object is shown; state 0 keeps it from being found by the
// mouse.
fixture::RoomObjectSpec roomObject(const std::string& name, const std::string& look, int x, int y,
                                   std::vector<std::string> script, int state = 1) {
    fixture::RoomObjectSpec o{.name = name, .object = look, .x = x, .y = y, .state = state};
    o.script = std::move(script);
    return o;
}

// The minimal game with three verbs and, in its room, a door (100..200 x 100..200) with a
// block for every mouse event, a box (300..400 x 100..200) with fewer, an object in state 0
// and one without script (both with 100 x 100 pictures at y 300). The player has the focus.
fixture::GameSpec mouseGame() {
    using fixture::imageFile;
    using fixture::solidPicture;
    fixture::GameSpec game = fixture::minimalGame();
    game.images.push_back(imageFile("square", solidPicture(100, 100, 0xFF806040)));
    game.images.push_back(imageFile("small", solidPicture(40, 40, 0xFF4060A0)));
    game.objects = {fixture::makeObject("square", "square", 100, 100),
                    fixture::makeObject("button", "small", 40, 40)};
    game.commands = {{"look", "Look at"}, {"use", "Use"}, {"give", "Give"}};
    fixture::RoomSpec& room = game.rooms[0];
    // The order matters: the tests know these objects by their place in the list, door as "obj1",
    // box as "obj2" and hidden as "obj3". Add new ones at the end.
    room.objects = {
        roomObject(
            "door", "square", 100, 100,
            {"on (mouse) { showinfo (Door; 1) instobj (door; 2) " + logs("mouse-door") + " }",
             "on (mouseout) " + logs("out-door"), "on (click) " + logs("click-door"),
             "on (release) " + logs("release-door"), "on (doubleclick) " + logs("dbl-door"),
             "on (use) " + logs("use-door"), "on (look) " + logs("look-door"),
             "on (rightclick) " + logs("right-door"),
             "on (link) { if_link (key) " + logs("key-door") + " }"}),
        roomObject("box", "square", 300, 100,
                   {"on (mouse) { showinfo (Box; 1) " + logs("mouse-box") + " }",
                    "on (mouseout) " + logs("out-box"), "on (click) " + logs("click-box")}),
        roomObject("hidden", "square", 100, 300, {"on (mouse) " + logs("mouse-hidden")}, 0),
        roomObject("bare", "square", 300, 300, {}),
    };
    // Goes in front of the cutscene's other lines so that the log starts as ":" before any block
    // appends to it. The expected logs all begin with this mark, and it also gives the first word
    // a blank before it.
    game.cutscenes[0].lines.insert(game.cutscenes[0].lines.begin(), "setstring (log; :)");
    return game;
}

// Puts the key item into a taskbar room at the bottom whose item grid shows one row of five
// 50-pixel cells: the key's cell covers (30..79, 425..474).
void addKeyInTaskbar(fixture::GameSpec& game, std::vector<std::string> keyScript) {
    game.images.push_back(fixture::imageFile("keypic", fixture::solidPicture(20, 20, 0xFFE0C040)));
    fixture::ItemSpec key = fixture::makeItem("key", "keypic");
    key.script = std::move(keyScript);
    // As the only item the key is number 1, which the tests see as hover id "ite1" and as LinkItem
    // 1.
    game.items = {key};
    game.options.taskbar = true;
    game.taskbarRoom = "bar";
    game.taskbarHeight = 60;
    fixture::RoomSpec bar = fixture::makeRoom("bar", "background");
    bar.hasItemmap = true;
    bar.itemmap = {0, 0, 5, 1};
    bar.itemWidth = "1";
    bar.itemHeight = "1";
    bar.itemSpacing = "10";
    game.rooms.push_back(bar);
    // Added to the opening cutscene, so the player holds the key once that has ended;
    // MouseRun::start checks that it has.
    game.cutscenes[0].lines.push_back("additem (player; key)");
}

// A fixture game played in this process, one tick per frame; the mouse is given in game pixels
// (no output rectangle: window and game pixels are the same).
struct MouseRun : test::RunningGame {
    // Hides the base class's start, so the call below must name RunningGame or it would call
    // itself. The cutscene must be over, because a click during one ends waits and runs no element
    // blocks. A failed ASSERT leaves only this function, not the test that called it.
    void start(const fixture::GameSpec& game) {
        RunningGame::start(game);
        untilScreenFull(600);
        ASSERT_EQ(engine.tick.ScreenState, ScreenState::voll);
        ASSERT_FALSE(engine.script.cutmode.incutscene);
    }

    // Frames until `done` holds (at most `limit`); whether it held.
    template <class Done>
    bool frameUntil(Done done, int limit = 300) {
        // The condition is tested before each frame, so nothing runs if it already holds, and once
        // more after the last frame to give the result.
        for (int i = 0; i < limit && !done(); ++i)
            frame();
        return done();
    }

    void move(int x, int y) { MouseMove(engine, false, x, y); }
    // Presses and releases at the last reported position with no frame in between, so both events
    // fall into the same tick. Call move first to choose the place.
    void click(MouseButton button = MouseButton::Left) {
        const Interaction& in = engine.interaction;
        MouseDown(engine, button, false, in.windowX, in.windowY);
        MouseUp(engine, button, false, in.windowX, in.windowY);
    }
    // Points at (x, y), lets its "mouse" block run, then clicks.
    void clickAt(int x, int y, MouseButton button = MouseButton::Left) {
        move(x, y);
        frame(2);
        click(button);
    }
    void exec(const std::string& command) { ExecuteCommand(engine, command); }

    // An index below 1 means that the variable was not found, which reads as an empty log.
    std::string log() const {
        const int v = findGameInt(engine.world, "log");
        return v >= 1 ? engine.world.gameints.get(v).text : std::string();
    }
    // Counts whole words by searching with a blank on both sides; the blank added at the end lets
    // the last word match. Stepping on by one character keeps the blank that two neighbours share,
    // so ": a a" counts "a" twice.
    int logged(const std::string& word) const {
        const std::string text = log() + " ";
        int n = 0;
        for (std::size_t at = text.find(" " + word + " "); at != std::string::npos;
             at = text.find(" " + word + " ", at + 1))
            ++n;
        return n;
    }
    // Searches the current room only, so the name must belong to the room being played.
    const Rroomobj& object(const char* name) const {
        const Rroom& room = engine.world.rooms.get(engine.world.globals.currentRoom);
        return room.objekt.get(findRoomObject(room, name));
    }
    const Rroomchar& player() const {
        return engine.world.chars.get(findCharacter(engine.world, "player"));
    }
    bool playerStands() const {
        const Rroomchar& p = player();
        return p.walkpixel == TPoint2{} && p.lastpos == p.walkto;
    }
};

// Each test calls start itself because the games differ. Tests that need a fresh game for every
// case create their own MouseRun and leave the inherited one unstarted.
class PlayMouse : public testing::Test, protected MouseRun {};

TEST_F(PlayMouse, MovingToAnotherObjectRunsMouseoutBeforeMouseAndRevertsTheInstantState) {
    start(mouseGame());
    move(150, 150);
    // The hover id changes within the move itself; the door's "mouse" block runs only in the next
    // frame.
    EXPECT_EQ(elementText(engine.interaction.HoverId), "obj1");
    frame();
    EXPECT_EQ(object("door").zustand, 2) << "instobj in the mouse block";
    // showinfo (Door; 1) is stored with its second argument in front, hence "1Door".
    EXPECT_EQ(engine.interaction.InfoName, "1Door");

    move(350, 150);
    // Checked before the next frame: the move alone puts the door back to state 1 and clears the
    // name, while the mouseout block is still to run.
    EXPECT_EQ(object("door").zustand, 1) << "the instant state reverts with the hover change";
    EXPECT_EQ(engine.interaction.InfoName, "");
    frame();
    EXPECT_EQ(log(), ": mouse-door out-door mouse-box");
    EXPECT_EQ(engine.interaction.InfoName, "1Box");
}

TEST_F(PlayMouse, ObjectsInStateZeroOrWithoutScriptAreNeverUnderTheMouse) {
    start(mouseGame());
    struct Case {
        int x, y;
        const char* hover;
    } cases[] = {
        {150, 350, "walk"},  // "hidden": state 0
        {350, 350, "walk"},  // "bare": no script
        {100, 150, "walk"},  // on the door's left edge: the edges are outside
        {101, 150, "obj1"}, {199, 199, "obj1"}, {200, 150, "walk"},
    };
    for (const Case& c : cases) {
        move(c.x, c.y);
        EXPECT_EQ(elementText(engine.interaction.HoverId), c.hover) << c.x << "," << c.y;
    }
    // Only the state changes here; the object had its script all along, so it was state 0 that
    // kept it from being found.
    exec("setobj (hidden; 1)");
    move(150, 350);
    EXPECT_EQ(elementText(engine.interaction.HoverId), "obj3") << "shown, it is found";
}

TEST_F(PlayMouse, AClickInTheTickOfAHoverChangeRunsAfterTheMouseBlock) {
    start(mouseGame());
    exec("command (use)");
    move(150, 150);
    click();  // the door's hover name is not known yet: the click waits for its mouse block
    EXPECT_TRUE(engine.interaction.ClickHeld.held);
    // The action's word comes last, so waiting for it leaves the whole order in the log: hover
    // first, then click and release, then the verb.
    ASSERT_TRUE(frameUntil([&] { return logged("use-door") == 1; }));
    EXPECT_EQ(log(), ": mouse-door click-door release-door use-door");
}

TEST_F(PlayMouse, DoubleClicksRunTheDoubleclickBlockOrCountAsTwoClicks) {
    struct Case {
        const char* what;
        int firstX, secondX;  // the two clicks, 3 ticks apart
        int doorClicks;       // click blocks run
        int boxClicks;
        int doubles;  // doubleclick blocks run
    } cases[] = {{"on an element with a doubleclick block", 150, 150, 1, 0, 1},
                 {"on one without", 350, 350, 0, 2, 0},
                 {"on two elements", 350, 150, 1, 1, 0}};
    // A new game for each case, so the counts start from an empty log and no earlier click can
    // pair with the first one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MouseRun run;
        run.start(mouseGame());
        run.clickAt(c.firstX, 150);
        // This frame and the two that clickAt runs before its click make the 3 ticks between the
        // clicks.
        run.frame();
        run.clickAt(c.secondX, 150);
        run.frame(10);
        // On the door the second click runs the doubleclick block in place of the click block,
        // giving 1 and 1. The box has no such block and gets 2 clicks.
        EXPECT_EQ(run.logged("click-door"), c.doorClicks) << run.log();
        EXPECT_EQ(run.logged("click-box"), c.boxClicks) << run.log();
        EXPECT_EQ(run.logged("dbl-door"), c.doubles) << run.log();
    }
}

TEST_F(PlayMouse, SimulatedClicksQueueTheClickAndProbeTheCurrentAction) {
    start(mouseGame());
    exec("command (use)");
    exec("simclick (door)");
    ASSERT_TRUE(frameUntil([&] { return logged("use-door") == 1; })) << log();
    // The pointer never went to the door, so there is no "mouse-door", and a simulated click runs
    // no release block either.
    EXPECT_EQ(log(), ": click-door use-door");
}

TEST_F(PlayMouse, AClickDuringACutsceneEndsItsWaitAndFinishesMoves) {
    fixture::GameSpec game = mouseGame();
    // The move does not hold up the script: the box is still on its way from 300 to 500 while the
    // wait runs, so one click meets both.
    game.cutscenes.push_back(
        {"scene", {"moveobj (box; 500; 100; 9)", "wait (10)", "setnum (after; 1)"}, {}});
    start(game);
    exec("cutscene (scene)");
    frame(5);
    ASSERT_LT(object("box").position.x, 400.0f) << "moving one pixel per tick";
    click();
    // No frame has run since the click, so the click itself set the box down at its target.
    EXPECT_EQ(object("box").position.x, 500.0f);
    EXPECT_EQ(logged("click-box"), 0) << "no element blocks during a cutscene";
    frame(2);
    EXPECT_EQ(test::numberOf(engine, "after"), 1) << "the wait of ten seconds ended";
}

TEST_F(PlayMouse, AnActionWithoutItsBlockRunsTheFocusCharactersCantFallbacks) {
    struct Case {
        std::vector<std::string> playerScript;
        const char* runs;
    } cases[] = {
        {{"on (cantuse) " + logs("cantuse"), "on (cantall) " + logs("cantall")}, "cantuse"},
        {{"on (cantall) " + logs("cantall")}, "cantall"},
    };
    // The first case has both blocks and must run only "cantuse", the one for the chosen verb; the
    // second has just the general one to fall back on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runs);
        fixture::GameSpec game = mouseGame();
        game.characters[0].script = c.playerScript;
        MouseRun run;
        run.start(game);
        run.exec("command (use)");
        run.clickAt(350, 150);  // the box has no "use" block
        ASSERT_TRUE(run.frameUntil([&] { return run.logged(c.runs) == 1; })) << run.log();
        // The std::string makes this a comparison of texts; two char pointers would be compared by
        // address.
        EXPECT_EQ(run.logged(c.runs == std::string("cantuse") ? "cantall" : "cantuse"), 0);
    }
}

TEST_F(PlayMouse, AnActionWaitsForTheFocusCharacterAndAnotherClickCancelsIt) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "waited for");
        MouseRun run;
        run.start(mouseGame());
        run.clickAt(600, 450);  // the floor: the player walks there
        run.frame(3);
        ASSERT_FALSE(run.playerStands());
        // The verb is chosen after the floor click, so that first click is a plain walk.
        run.exec("command (use)");
        run.clickAt(150, 150);
        run.frame(3);
        EXPECT_EQ(run.logged("use-door"), 0) << "not before the player has arrived";
        // An x of -1 means that no action is waiting, so anything else shows that the use of the
        // door is still pending.
        EXPECT_NE(run.engine.interaction.PendingTarget.x, -1);
        // A second click on the floor replaces the waiting action with a new walk, which must then
        // end without "use-door".
        if (cancel) run.clickAt(500, 450);
        ASSERT_TRUE(run.frameUntil([&] { return run.playerStands(); }, 1000));
        // A waiting action does not have to run in the very frame of arrival; the same three
        // frames give a cancelled one time to show up wrongly.
        run.frame(3);
        EXPECT_EQ(run.logged("use-door"), cancel ? 0 : 1) << run.log();
        EXPECT_EQ(run.engine.interaction.PendingTarget.x, -1);
    }
}

// One row of the right-click table. The test goes through slots and reads actions with the same
// index, so both need one entry per click.
struct RightClickCase {
    const char* name;
    int interfaceMode;                 // 0 "cla", 1 "int", 2 "not"
    bool cursors;                      // cursor slots 2 (look) and 3 (use) have pictures
    std::vector<int> slots;            // the selected slot after each right click
    std::vector<std::string> actions;  // the action after each
    bool elementBlocks;                // the door's "rightclick" and "click" blocks run
    bool lookRuns;                     // the first verb's block runs on the door
};

class RightClickStyles : public testing::TestWithParam<RightClickCase>, protected MouseRun {};

TEST_P(RightClickStyles, SelectSlotsOrActOnTheElement) {
    const RightClickCase& p = GetParam();
    fixture::GameSpec game = mouseGame();
    game.interfaceMode = p.interfaceMode;
    // The cursors array counts from 0, so entries 1 and 2 are slots 2 and 3. The verbs of
    // mouseGame count from 3 in their order there, which makes "look" 3 and "use" 4.
    if (p.cursors) {
        game.images.push_back(fixture::imageFile("cur", fixture::solidPicture(8, 8, 0xFFFFFFFF)));
        game.cursors[1].frames[0] = "cur";
        game.cursors[1].command = 3;  // look
        game.cursors[2].frames[0] = "cur";
        game.cursors[2].command = 4;  // use
    }
    start(game);
    move(150, 150);
    frame(2);
    for (std::size_t i = 0; i < p.slots.size(); ++i) {
        click(MouseButton::Right);
        // Slot and action are read before any frame runs, since the right click changes them at
        // once; the blocks need the frames below.
        EXPECT_EQ(engine.world.mouse.currentbefehl, p.slots[i]) << "click " << i + 1;
        EXPECT_EQ(engine.interaction.CurrentAction, p.actions[i]) << "click " << i + 1;
        frame(4);
    }
    // When the element takes the click, each right click runs both its "rightclick" and its
    // "click" block, so one number serves for both words.
    const int blocks = p.elementBlocks ? static_cast<int>(p.slots.size()) : 0;
    EXPECT_EQ(logged("right-door"), blocks) << log();
    EXPECT_EQ(logged("click-door"), blocks) << log();
    EXPECT_EQ(logged("look-door"), p.lookRuns ? blocks : 0) << log();
}

// ClassicCycling goes from slot 1 to 2 and 3 and back to 1, where no verb is chosen; in
// IntelligentCycling the second click stays on slot 2. The function at the end turns each name
// into a test name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Styles, RightClickStyles,
    testing::Values(
        // No cursor to cycle: the first verb is chosen and runs on the element a tick later.
        RightClickCase{"ClassicWithoutCursors", 0, false, {1}, {"look"}, true, true},
        RightClickCase{"ClassicCycling", 0, true, {2, 3, 1}, {"look", "use", ""}, false, false},
        RightClickCase{"IntelligentCycling", 1, true, {2, 2}, {"look", "look"}, false, false},
        // Neither cycling nor a verb: only the element's blocks.
        RightClickCase{"DoNothing", 2, true, {1}, {""}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayMouse, AnItemUsedWithAnObjectRunsItsLinkBlock) {
    fixture::GameSpec game = mouseGame();
    addKeyInTaskbar(game, {"on (mouse) showinfo (Key; 1)", "on (use) link (key)"});
    start(game);
    exec("command (use)");
    // A point inside the key's cell in the taskbar.
    clickAt(50, 450);
    EXPECT_EQ(elementText(engine.interaction.HoverId), "ite1");
    // The item's own "use" block starts the link, so the action turns from "use" to "link" only
    // after that block has run.
    ASSERT_TRUE(frameUntil([&] { return engine.interaction.CurrentAction == "link"; }));
    EXPECT_EQ(engine.interaction.LinkObject, "key");
    EXPECT_EQ(engine.interaction.LinkItem, 1);
    EXPECT_EQ(engine.interaction.LinkPrefix, "Use Key with ");
    move(150, 150);
    frame(2);
    // Joins the prefix and the name under the mouse: "Use Key with " and "Door". The door's
    // "mouse" block had to run first, as it supplies that name.
    BuildActionText(engine);
    EXPECT_EQ(engine.interaction.ActionText, "Use Key with Door");
    click();
    ASSERT_TRUE(frameUntil([&] { return logged("key-door") == 1; })) << log();
    frame(2);
    EXPECT_EQ(engine.interaction.LinkObject, "") << "the link ends once its block has run";
}

TEST_F(PlayMouse, AGiveRunsTheCharactersGivelinkBlock) {
    fixture::GameSpec game = mouseGame();
    addKeyInTaskbar(game, {"on (mouse) showinfo (Key; 1)", "on (give) givelink ()"});
    // A copy of the player with another name, place and script. It has to be a copy, because
    // push_back below may move the vector's elements. As the second character it becomes "chr2".
    fixture::CharacterSpec guard = game.characters[0];
    guard.name = "guard";
    guard.x = 500;
    guard.y = 200;
    guard.script = {"on (mouse) showinfo (Guard; 1)",
                    "on (givelink) { if_givelink (key) " + logs("guard-gets-key") + " }"};
    game.characters.push_back(guard);
    start(game);
    exec("command (give)");
    clickAt(50, 450);
    // The key's "give" block calls givelink, and only then does the next click look for someone to
    // receive the item.
    ASSERT_TRUE(frameUntil([&] { return engine.interaction.CurrentAction == "givelink"; }));
    EXPECT_EQ(engine.interaction.GiveItem, "key");
    EXPECT_EQ(engine.interaction.LinkPrefix, "Give Key to ");
    const Rroomchar& g = engine.world.chars.get(findCharacter(engine.world, "guard"));
    // Takes the guard's place from the running engine and aims 20 pixels above it to hit the
    // figure.
    clickAt(static_cast<int>(g.position.x), static_cast<int>(g.position.y) - 20);
    EXPECT_EQ(elementText(engine.interaction.HoverId), "chr2");
    ASSERT_TRUE(frameUntil([&] { return logged("guard-gets-key") == 1; })) << log();
}

TEST_F(PlayMouse, ARightClickOpensTheCoinAndItsCommandActsAndClosesIt) {
    fixture::GameSpec game = mouseGame();
    game.verbCoinOn = true;
    game.coinOnRightClick = true;
    game.coinRoom = "coin";
    fixture::RoomSpec coin = fixture::makeRoom("coin");
    // The button only chooses a verb; the action then falls on the element the coin was opened
    // over, not on the button.
    coin.objects = {roomObject("usebutton", "button", 0, 0,
                               {"on (mouse) showinfo (Use; 0)", "on (click) command (use)"})};
    game.rooms.push_back(coin);
    start(game);
    clickAt(150, 150, MouseButton::Right);
    ASSERT_TRUE(frameUntil([&] { return engine.interaction.CoinOpen; }));
    // The coin remembers the door it was opened on, and the later "use" runs there although the
    // pointer is over the coin by then.
    EXPECT_EQ(elementText(engine.interaction.CoinElementId), "obj1");
    EXPECT_EQ(engine.interaction.CoinPos, (TPoint{150, 150}));
    EXPECT_EQ(logged("right-door"), 0) << "the coin takes the right click";

    // This is 20 pixels right of and below the coin's position, on the 40 x 40 button in its
    // corner.
    clickAt(170, 170);  // the coin's button
    EXPECT_EQ(elementText(engine.interaction.HoverId), "coi1");
    ASSERT_TRUE(frameUntil([&] { return logged("use-door") == 1; })) << log();
    // The coin's room stays active for a while after the command, and the door can be found under
    // the mouse again only once it is gone.
    ASSERT_TRUE(frameUntil([&] { return !engine.room.coin.active; }));
    move(150, 150);
    EXPECT_EQ(elementText(engine.interaction.HoverId), "obj1")
        << "the room is under the mouse again";
}

// Harness runs: the same events given as an input file to the engine process.
class PlayMouseHarness : public testing::Test {
  protected:
    // Writes the game and the events into the temporary folder, runs the engine without a window
    // for the given number of ticks and returns the state dumped at the end. Dumps asked for by
    // the events themselves are fetched with read afterwards.
    nlohmann::json runWithInput(const fixture::GameSpec& game, const std::string& events,
                                int ticks) {
        fixture::writeGame(game, home / "game");
        const fs::path input = home / "input.txt";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the engine starts.
        std::ofstream(input) << events;
        const fs::path dump = home / "state.json";
        auto r = test::runEngine(
            {"--headless", "--ticks", std::to_string(ticks), "--input", input.string(),
             "--dump-state", dump.string(), (home / "game").string()},
            home.path().string());
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void;
        // the engine's error text is shown on failure.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::ifstream in(dump);
        return nlohmann::json::parse(in);
    }
    // Gives the full path that a dump line in the events needs; read opens the same name later.
    std::string dumpAt(const std::string& name) const { return (home / name).string(); }
    nlohmann::json read(const std::string& name) const {
        std::ifstream in(home / name);
        return nlohmann::json::parse(in);
    }

    // Made anew for each test and kept until its end, so the dumps can still be read after the
    // engine has exited.
    test::TempDir home;
};

TEST_F(PlayMouseHarness, HoverClickAndActionShowInTheStateDump) {
    // Each event line starts with its tick. The first dump comes 2 ticks after the move, when the
    // door's "mouse" block has run; the verb, the move to the box and the click share tick 103,
    // and the second dump follows at 104.
    const nlohmann::json end = runWithInput(mouseGame(),
                                            "100 mousemove 150 150\n"
                                            "102 dump " +
                                                dumpAt("hover.json") +
                                                "\n"
                                                "103 exec command (use)\n"
                                                "103 mousemove 350 150\n"
                                                "103 mousedown left\n"
                                                "103 mouseup left\n"
                                                "104 dump " +
                                                dumpAt("clicked.json") + "\n",
                                            130);
    const nlohmann::json hover = read("hover.json");
    EXPECT_EQ(hover["hoverId"], "obj1");
    EXPECT_EQ(hover["interaction"]["infoName"], "1Door");
    // No verb has been chosen at tick 102, so the text shows the walk action with the door's name.
    EXPECT_EQ(hover["actionText"], "Walk to Door");
    EXPECT_EQ(hover["rooms"][0]["objects"][0]["state"], 2);

    const nlohmann::json clicked = read("clicked.json");
    EXPECT_EQ(clicked["hoverId"], "obj2");
    // The hover moved to the box, so the state 2 that instobj gave the door is gone again.
    EXPECT_EQ(clicked["rooms"][0]["objects"][0]["state"], 1);
    EXPECT_EQ(clicked["interaction"]["action"], "use");
    EXPECT_EQ(clicked["interaction"]["pending"]["probeText"], "") << "box has no use block";

    const std::string log = end["variables"]["strings"]["log"];
    // The box has neither a "release" nor a "use" block, so "click-box" stays the last word up to
    // tick 130.
    EXPECT_EQ(log, ": mouse-door out-door mouse-box click-box");
    EXPECT_EQ(end["interaction"]["action"], "use") << "classic style keeps a chosen verb";
}

}  // namespace
}  // namespace qm
