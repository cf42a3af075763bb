/*
 * Checks the developer overlays through the text and line calls they leave on a recording canvas.
 * Tests fill the engine with numbers, bools, strings or hovered elements, draw once, and compare
 * the texts by position. The information page also reports back through render.InfoMorePages,
 * which each drawing sets for the page it showed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine.h"
#include "render/developer_overlays.h"
#include "scene_world.h"
#include "script_world.h"

namespace qm {
namespace {

// A 640 x 480 game in developer mode.
class DeveloperOverlays : public test::SceneTest {
  protected:
    void SetUp() override {
        engine->developerMode = true;
        canvas().recording = true;
    }
    // The texts drawn by the overlays, with their top-left corners.
    struct Text {
        std::string text;
        float x, y;
    };
    // Draws the overlays afresh and returns the texts in drawing order. Clearing the calls first
    // keeps earlier drawings out, so tests can call it repeatedly.
    std::vector<Text> drawnTexts() {
        canvas().calls.clear();
        drawDeveloperOverlays(*engine, drawing());
        std::vector<Text> texts;
        for (const CanvasCall& c : canvas().calls)
            if (c.kind == CanvasCall::Kind::Text)
                texts.push_back({c.text, c.dest[0].x, c.dest[0].y});
        return texts;
    }
    // The entries of the information page: the texts at x 20.
    std::vector<Text> pageEntries() {
        std::vector<Text> entries;
        for (const Text& t : drawnTexts())
            if (t.x == 20) entries.push_back(t);
        return entries;
    }
};

TEST_F(DeveloperOverlays, AnInformationPageOfA480HighGameHolds27Entries) {
    ASSERT_EQ(infoPageEntries(480), 27);
    engine->developer.InfoOverlay = true;
    for (int i = 1; i <= 40; ++i)
        test::setNumber(*engine, "n" + std::to_string(i), i, i);
    // A text must not count among the numbers: 40 numbers fill 27 entries on page 1 and 13 on page
    // 2, with no room for a fourteenth.
    test::setText(*engine, "words", "not a number");

    struct Case {
        int page;
        std::size_t entries;
        bool more;
        std::string first;
    };
    for (const Case& c : std::vector<Case>{{1, 27, true, "n1 = 1"}, {2, 13, false, "n28 = 28"}}) {
        engine->developer.InfoPage = c.page;
        const auto entries = pageEntries();
        ASSERT_EQ(entries.size(), c.entries) << "page " << c.page;
        EXPECT_EQ(entries.front().text, c.first);
        EXPECT_EQ(entries.front().y, 60);
        // Rows are 15 pixels apart from y 60, so the 27th sits at 60 + 15 x 26 = 450 and the 13th
        // on page 2 at 240.
        EXPECT_EQ(entries.back().y, 60 + 15 * (c.entries - 1));
        EXPECT_EQ(render.InfoMorePages, c.more);
    }
}

// The flag says that the page is full, not that another entry exists. With exactly 27 entries page
// 1 therefore announces more, and page 2 comes out empty and takes the flag back.
TEST_F(DeveloperOverlays, AnExactlyFullPageAlsoSaysThereIsMore) {
    engine->developer.InfoOverlay = true;
    engine->developer.InfoPageKind = 2;
    for (int i = 1; i <= 27; ++i)
        engine->world.gamebools[i] = {.name = "b" + std::to_string(i), .checked = i == 1};
    EXPECT_EQ(pageEntries().front().text, "b1 = true");
    EXPECT_TRUE(render.InfoMorePages);
    engine->developer.InfoPage = 2;
    EXPECT_TRUE(pageEntries().empty());
    EXPECT_FALSE(render.InfoMorePages);
}

TEST_F(DeveloperOverlays, TheStringsPageShowsTheTextsAndItsTitle) {
    engine->developer.InfoOverlay = true;
    engine->developer.InfoPageKind = 3;
    test::setNumber(*engine, "count", 4, 4);
    test::setText(*engine, "name", "Ann");
    const auto texts = drawnTexts();
    // Looks a text up by height alone and returns the first one there, or "(none)" for an empty
    // row.
    auto at = [&](float y) {
        for (const Text& t : texts)
            if (t.y == y) return t.text;
        return std::string("(none)");
    };
    EXPECT_EQ(at(25), "Gameinfo : 1=Nums, 2=Bools, 3=Strings, N=NextPage");
    EXPECT_EQ(at(40), "Showing Strings Page 1");
    EXPECT_EQ(at(60), "name = Ann");
    // The number "count" would have taken this second row if the page mixed kinds.
    EXPECT_EQ(at(75), "(none)");
}

TEST_F(DeveloperOverlays, TheInformationLineNamesWhatTheMouseIsOverTheSpeedAndThePause) {
    engine->world.globals.currentRoom = 1;
    // Objects are named in their room, while characters and items are named in the world, so the
    // object case depends on the current room.
    hall().objekt[4].instance = "door";
    engine->world.chars[2].instance = "hero";
    engine->world.items[3].name = "key";
    struct Case {
        ElementRef hover;
        double speed;
        bool paused;
        std::string line;
    };
    // The speed appears only when it differs from 1 and without needless decimals, so 2.0 reads
    // "2X". With nothing hovered the name is empty and the line begins with a space.
    const std::vector<Case> cases = {
        {{ElementKind::walk}, 1.0, false, "walkmap 50"},
        {{ElementKind::obj, 4}, 1.0, false, "door 50"},
        {{ElementKind::chr, 2}, 1.5, false, "hero >> 1.5X 50"},
        {{ElementKind::ite, 3}, 2.0, true, "key >> 2X [PAUSE] 50"},
        {{ElementKind::none}, 1.0, true, " [PAUSE] 50"},
    };
    for (const Case& c : cases) {
        engine->interaction.HoverId = c.hover;
        engine->tick.GameSpeed = c.speed;
        engine->timing.paused = c.paused;
        EXPECT_EQ(developerInfoLine(*engine, 50), c.line);
    }
}

TEST_F(DeveloperOverlays, NothingIsDrawnOutsideDeveloperModeUnlessSwitchedOn) {
    engine->developerMode = false;
    EXPECT_TRUE(drawnTexts().empty());
    // The graph has its own switch and is drawn with developer mode still off.
    engine->developer.FpsGraph = true;
    engine->world.globals.GameWidth = 320;
    canvas().calls.clear();
    drawDeveloperOverlays(*engine, drawing());
    std::size_t lines = 0;
    // A comparison adds 1 or 0, so this counts the line calls; a width of 320 must give 320.
    for (const CanvasCall& c : canvas().calls)
        lines += c.kind == CanvasCall::Kind::Line;
    EXPECT_EQ(lines, 320u) << "one line per column";
}

}  // namespace
}  // namespace qm
