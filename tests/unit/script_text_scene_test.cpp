/*
 * Plays text scenes through script commands and checks the state they leave in world.textmode,
 * then checks where the offered rows lie on the screen. A scene builds the rows of its current
 * level in phase 1, waits for a choice in phase 2 and runs the chosen row's block in phase 3,
 * after which the level is built again. The scene tests move it on with ticks(), and some set
 * phase back to 1 by hand to force a new build. The layout tests write rows and placement straight
 * into the same Rtextmode, so they need no tick.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/engine.h"
#include "game/text_scene_layout.h"
#include "game/text_scene_steps.h"
#include "script/execute.h"
#include "script_world.h"

namespace qm {
namespace {

// Font 1 gets this height, so text rows are 12 pixels high until a test picks another default
// font.
constexpr int kLineHeight = 12;

// Holds one engine with a 640 x 480 game, two items and the script "talk", all made anew for each
// test.
class TextScene : public testing::Test {
  protected:
    // Level 1 starts with three of its four rows on, because row 3 begins as false; level 2 starts
    // with one of two. No test sets who, so [who] in row 1 reads as 0 and the row is offered as
    // "Hello 0".
    void SetUp() override {
        World& w = engine->world;
        w.globals.GameWidth = 640;
        w.globals.GameHeight = 480;
        w.fonts[1].patheight = kLineHeight;
        w.items[1].name = "key";
        w.items[2].name = "rope";
        // The index of the script, which is the first key when a row's state is read with
        // rows.get.
        talk = test::addScript(
            *engine, "talk",
            {"level (1) {", "  row (1; Hello [who]; true) { setnum (hello; +1) }",
             "  row (2; Bye; 1) { deactivate (self; 1; 2) }",
             "  row (3; Secret; false) { setnum (secret; 1) }",
             "  row (4; More; true) { gotolevel (2) }", "}", "level (2) {",
             "  row (1; Back; true) { gotolevel (1) }", "  row (2; Lost; false) { }", "}"});
    }

    void run(const std::string& command) { ExecuteCommand(*engine, command); }
    // The rows steps and the script streams of `count` ticks.
    void ticks(int count) {
        // The order matters: the rows step looks at the scene before the script streams run. A row
        // chosen between two ticks therefore runs its block at the end of the first tick, and the
        // rows step finds the queue empty in the second.
        for (int i = 0; i < count; ++i) {
            textSceneFadeStep(*engine);
            textSceneRowsStep(*engine);
            test::tick(*engine);
        }
    }
    std::vector<std::string> offered() const {
        const Rtextmode& tm = engine->world.textmode;
        // Entries from rowcount on are not part of the offer and are left out. Each text begins
        // with the script's row number, so "4More" is row 4.
        return {tm.SceneRowTexts.begin(), tm.SceneRowTexts.begin() + tm.rowcount};
    }
    Rtextmode& tm() { return engine->world.textmode; }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    int talk = 0;
};

TEST_F(TextScene, TextsceneStartsOnlyANamedScriptAndTakesPlacementsAboveZero) {
    run("textscene (nothing)");
    EXPECT_FALSE(tm().intextscene);

    // A placement that is missing, zero, negative or not a number is stored as 0. The item size
    // then falls back to 50 at a game width of 640 and to 25 at 320.
    struct Case {
        const char* command;
        int gameWidth;
        int x, y, width, itemsize;
    } cases[] = {
        {"textscene (Talk)", 640, 0, 0, 0, 50},
        {"textscene (talk; 10; 300; 200; 40)", 640, 10, 300, 200, 40},
        {"textscene (talk; ~5; 0; x; 0)", 320, 0, 0, 0, 25},  // "~5" is minus 5
        {"textscene (talk; 5; +10)", 640, 5, 20, 0, 50},      // "+10" adds to the old y of 10
    };
    for (const Case& c : cases) {
        // A running scene would make the next command do nothing, so it is switched off first. The
        // old y of 10 is the base for "+10", giving 20, and shows in the other cases that y is
        // really overwritten.
        tm().intextscene = false;
        tm().y = 10;
        engine->world.globals.GameWidth = c.gameWidth;
        run(c.command);
        EXPECT_TRUE(tm().intextscene) << c.command;
        EXPECT_EQ(tm().name_of_scene, "talk") << c.command;
        EXPECT_EQ(tm().x, c.x) << c.command;
        EXPECT_EQ(tm().y, c.y) << c.command;
        EXPECT_EQ(tm().width, c.width) << c.command;
        EXPECT_EQ(tm().itemsize, c.itemsize) << c.command;
        EXPECT_EQ(tm().currentlevel, 1);
        EXPECT_EQ(tm().phase, 1);
        EXPECT_TRUE(tm().SceneFadingIn);
    }
    // The changed name would turn back into "talk" if the second command restarted the scene.
    tm().name_of_scene = "other";
    run("textscene (talk)");  // one runs already
    EXPECT_EQ(tm().name_of_scene, "other");
}

TEST_F(TextScene, RowsAreOfferedByTheirInitialStateAndSwitched) {
    run("textscene (talk)");
    ticks(1);
    EXPECT_EQ(tm().phase, 2);
    EXPECT_EQ(offered(), (std::vector<std::string>{"1Hello 0", "2Bye", "4More"}));
    EXPECT_EQ(tm().mouseover, -1);
    EXPECT_EQ(tm().rows.get(talk, 1, 3), 0);

    run("activate (talk; 1; 3)");
    // During a scene, self stands for the scene's own script, so this switches row 1 of talk.
    run("deactivate (self; 1; 1)");
    run("activate (nobody; 1; 4)");
    EXPECT_EQ(tm().rows.get(talk, 1, 3), 1);
    EXPECT_EQ(tm().rows.get(talk, 1, 1), 0);

    // The commands change the stored states, but the list is built in phase 1. Without this reset
    // the old offer would still stand.
    tm().phase = 1;
    ticks(1);
    EXPECT_EQ(offered(), (std::vector<std::string>{"2Bye", "3Secret", "4More"}));
}

TEST_F(TextScene, AChosenRowRunsThenTheLevelIsOfferedAgain) {
    run("textscene (talk)");
    ticks(1);
    // The argument is a place in the offered list, not the script's row number: row 4 of the
    // script sits at place 3 here.
    EXPECT_FALSE(chooseTextSceneRow(*engine, 4));  // only three rows are offered
    ASSERT_TRUE(chooseTextSceneRow(*engine, 2));   // "2Bye"
    EXPECT_EQ(tm().phase, 3);
    EXPECT_EQ(tm().SceneInputDelay, 25);
    EXPECT_FALSE(tm().SceneFadingIn);
    EXPECT_FALSE(chooseTextSceneRow(*engine, 1));  // not while the row runs

    ticks(1);  // the block runs in the action queue
    // The chosen block has switched off its own row, which is why "2Bye" is missing from the next
    // offer.
    EXPECT_EQ(tm().rows.get(talk, 1, 2), 0);
    ticks(1);  // the queue is empty: the level is built again
    EXPECT_EQ(tm().phase, 2);
    EXPECT_TRUE(tm().SceneFadingIn);
    EXPECT_EQ(offered(), (std::vector<std::string>{"1Hello 0", "4More"}));
    // Two ticks have passed since the choice set the delay to 25, and each took 1 off.
    EXPECT_EQ(tm().SceneInputDelay, 23);
}

TEST_F(TextScene, GotolevelAndTheFallbacksToLevelOne) {
    run("textscene (talk)");
    ticks(1);
    chooseTextSceneRow(*engine, 3);  // "4More": gotolevel (2)
    // The first tick runs gotolevel, the second builds level 2.
    ticks(2);
    EXPECT_EQ(tm().currentlevel, 2);
    EXPECT_EQ(offered(), (std::vector<std::string>{"1Back"}));

    // A level whose rows are all off: level 1 is built on the next tick.
    run("deactivate (self; 2; 1)");
    tm().phase = 1;
    ticks(1);
    EXPECT_EQ(tm().currentlevel, 1);
    EXPECT_EQ(tm().phase, 1);
    ticks(1);
    EXPECT_EQ(tm().phase, 2);
    // Nothing in level 1 was switched so far, so rows 1, 2 and 4 are offered again.
    EXPECT_EQ(offered().size(), 3u);

    // A level that does not exist: level 1 at once.
    run("gotolevel (7)");
    tm().phase = 1;
    // One tick both falls back and builds the rows here, while the level with all rows off needed
    // two.
    ticks(1);
    EXPECT_EQ(tm().currentlevel, 1);
    EXPECT_EQ(tm().phase, 2);

    // Level 1 with nothing switched on ends the scene.
    for (int row = 1; row <= 4; ++row)
        run("deactivate (talk; 1; " + std::to_string(row) + ")");
    tm().phase = 1;
    ticks(1);
    EXPECT_FALSE(tm().intextscene);
}

// Phase 1 holds the rows back while a character has speaktime left or offSpeech.time is above 0.
// The character's time is cleared before the other is set, so the second is seen to block by
// itself.
TEST_F(TextScene, ChoicesWaitUntilNobodySpeaks) {
    engine->world.chars[1].instance = "bob";
    engine->world.chars[1].speaktime = 2;
    run("textscene (talk)");
    ticks(1);
    EXPECT_FALSE(tm().notalk);
    EXPECT_EQ(tm().phase, 1);
    engine->world.chars[1].speaktime = 0;
    engine->offSpeech.time = 3;
    ticks(1);
    EXPECT_EQ(tm().phase, 1);
    engine->offSpeech.time = 0;
    ticks(1);
    EXPECT_TRUE(tm().notalk);
    EXPECT_EQ(tm().phase, 2);
}

TEST_F(TextScene, EndsceneLetsTheFadeRunDownFirst) {
    engine->world.settings.textSceneFadeFrames = 3;
    run("textscene (talk)");
    run("endscene ()");  // no fade yet: ends at once
    EXPECT_FALSE(tm().intextscene);

    run("textscene (talk)");
    // Five ticks are more than the three fade frames, so this also shows that SceneFade stops at
    // its limit.
    ticks(5);
    EXPECT_EQ(tm().SceneFade, 3);
    run("endscene ()");
    EXPECT_TRUE(tm().SceneEnding);
    std::vector<bool> running;
    // The scene is still running after two ticks and ends in the third, one tick for each of the
    // three fade frames.
    for (int i = 0; i < 3; ++i) {
        ticks(1);
        running.push_back(tm().intextscene);
    }
    EXPECT_EQ(running, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(tm().SceneEnding);
}

// The mode word is matched without regard to case. With the item style on, the offered texts are
// lower-cased, as "1hello 0" shows.
TEST_F(TextScene, TextscenestyleSwitchesItemRows) {
    run("textscenestyle (UseItem)");
    EXPECT_TRUE(engine->world.settings.SceneItemStyle);
    run("textscene (talk)");
    ticks(1);
    EXPECT_EQ(offered(), (std::vector<std::string>{"1hello 0", "2bye", "4more"}));
    run("textscenestyle (usetext)");
    EXPECT_FALSE(engine->world.settings.SceneItemStyle);
}

// --- row layout ---------------------------------------------------------------------------

struct Rect {
    int x, y, w, h;
    // Lets whole lists of rectangles be compared in one EXPECT_EQ.
    bool operator==(const Rect&) const = default;
};

class TextSceneLayout : public TextScene {
  protected:
    // Puts the scene straight into the state of waiting for a choice. There must be no more rows
    // than SceneRowTexts has slots, and each text must start with its row number as a built row
    // would.
    void offer(std::vector<std::string> rows, int x, int y, int width, int itemsize = 50) {
        Rtextmode& t = tm();
        t.intextscene = true;
        t.phase = 2;
        t.rowcount = static_cast<int>(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            t.SceneRowTexts[i] = rows[i];
        t.x = x;
        t.y = y;
        t.width = width;
        t.itemsize = itemsize;
    }
    // Also checks that the rows come numbered 1, 2, 3 and so on, since the number is dropped from
    // the result.
    std::vector<Rect> rects() const {
        std::vector<Rect> out;
        int expected = 1;
        for (const TextSceneRowRect& r : textSceneRowRects(*engine)) {
            EXPECT_EQ(r.row, expected++);
            out.push_back({r.x, r.y, r.w, r.h});
        }
        return out;
    }
};

TEST_F(TextSceneLayout, TextRowsHangFromYOrStandOnTheScreenBottom) {
    offer({"1a", "2b", "3c"}, 20, 100, 300);
    EXPECT_EQ(rects(),
              (std::vector<Rect>{{20, 100, 300, 12}, {20, 112, 300, 12}, {20, 124, 300, 12}}));
    offer({"1a", "2b"}, 0, 0, 0);  // y below 1: the bottom of the screen; width 0: the game's
    // Two rows of 12 end at the bottom edge of 480, so the first starts at 480 - 2 x 12 = 456.
    EXPECT_EQ(rects(), (std::vector<Rect>{{0, 456, 640, 12}, {0, 468, 640, 12}}));

    engine->ui.DefaultFont = 2;  // the default font's line height
    engine->world.fonts[2].patheight = 20;
    EXPECT_EQ(rects(), (std::vector<Rect>{{0, 440, 640, 20}, {0, 460, 640, 20}}));
}

TEST_F(TextSceneLayout, ItemCellsSitInARow) {
    engine->world.settings.SceneItemStyle = true;
    offer({"1key", "2rope"}, 30, 100, 0, 50);
    // Gap 10: the cells' bottom edge is 10 above y + 2 x 10 + 50.
    EXPECT_EQ(rects(), (std::vector<Rect>{{40, 110, 50, 50}, {100, 110, 50, 50}}));
    offer({"1key"}, 0, 0, 0, 25);
    engine->world.globals.GameWidth = 320;  // gap 5
    // The cell starts one gap from the left and ends one gap above the bottom: 480 - 5 - 25 = 450.
    // The new game width counts although it was set after the offer, because the rectangles are
    // worked out on each call.
    EXPECT_EQ(rects(), (std::vector<Rect>{{5, 450, 25, 25}}));
}

TEST_F(TextSceneLayout, RowUnderTheMouseAndItsItem) {
    offer({"1a", "2b", "3c"}, 20, 100, 300);
    struct Case {
        int x, y, row;
    } cases[] = {
        {20, 100, 1},  {319, 111, 1},  {319, 112, 2},  {100, 135, 3},
        {19, 100, -1}, {320, 100, -1}, {100, 136, -1}, {100, 99, -1},
    };
    // Left and top edges belong to a row, right and bottom edges do not. The rows cover x 20 to
    // 319 and y 100 to 135, so 111 is still row 1 and 112 is row 2.
    for (const Case& c : cases)
        EXPECT_EQ(textSceneRowAt(*engine, c.x, c.y), c.row) << c.x << "," << c.y;

    engine->world.settings.SceneItemStyle = true;
    offer({"1key", "2rope", "3nothing"}, 0, 100, 0, 50);
    // The second cell covers x 70 to 119 and y 110 to 159: gap 10, cell 50, gap 10, cell 50.
    EXPECT_EQ(textSceneRowAt(*engine, 100, 130), 2);
    EXPECT_EQ(textSceneRowItem(*engine, 2), 2);
    EXPECT_EQ(textSceneRowItem(*engine, 1), 1);
    // No item is called "nothing", and row 4 was not offered; both give 0, which stands for no
    // item.
    EXPECT_EQ(textSceneRowItem(*engine, 3), 0);
    EXPECT_EQ(textSceneRowItem(*engine, 4), 0);

    // The rows are still stored, but outside a scene the same point hits nothing.
    tm().intextscene = false;
    EXPECT_EQ(textSceneRowAt(*engine, 100, 130), -1);
}

}  // namespace
}  // namespace qm
