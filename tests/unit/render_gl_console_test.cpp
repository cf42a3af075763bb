#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine.h"
#include "gl_scene_world.h"
#include "render/console_draw.h"
#include "render/render_targets.h"

namespace qm {
namespace {

using test::Pixels;

constexpr Argb kBlack = 0xFF000000;

// The console of a 640 x 480 game (its panel 160 pixels high) on the OpenGL canvas, whose system
// font draws 'A' as a 4 x 6 box one pixel below the pen, advancing 5.
class GlConsole : public test::GlSceneTest {
  protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    void SetUp() override {
        GlSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine->world.globals.GameWidth = kWidth;
        engine->world.globals.GameHeight = kHeight;
        engine->developerMode = true;
        engine->developer.konsole.active = true;
        engine->tick.TickCounter = 0;  // the cursor is off
    }

    Pixels drawConsole() {
        return drawInto(
            engine->targets.EffectScratch, kBlack, [&] { drawConsolePanel(*engine, drawing()); },
            kWidth, kHeight);
    }

    // The glyphs along a row between x 4 and 200, told by their colour.
    static int glyphsIn(const Pixels& p, int y, Argb colour) {
        int glyphs = 0;
        bool inside = false;
        for (int x = 4; x < 200; ++x) {
            const bool ink = test::colourNear(p.at(x, y), colour, 8);
            glyphs += ink && !inside;
            inside = ink;
        }
        return glyphs;
    }
};

TEST_F(GlConsole, ThreeLogLinesAreDrawnFromAThirdDownLess41UpwardTheNewestLowest) {
    engine->console.add("A");       // oldest, typed
    engine->console.add("AA");      // typed
    engine->console.engine("AAA");  // newest, a message: drawn without its mark
    const Pixels p = drawConsole();
    constexpr Argb kTyped = 0xFFAAEEFF;
    constexpr Argb kMessage = 0xFFBBCCDD;
    struct Row {
        int top;  // the pen's y: the glyphs' ink starts one pixel below
        Argb colour;
        int glyphs;
    };
    const int h3 = kHeight / 3;
    for (const Row& row : std::vector<Row>{
             {h3 - 41, kMessage, 3}, {h3 - 41 - 14, kTyped, 2}, {h3 - 41 - 28, kTyped, 1}}) {
        EXPECT_EQ(glyphsIn(p, row.top + 1, row.colour), row.glyphs) << row.top;
        EXPECT_EQ(glyphsIn(p, row.top + 6, row.colour), row.glyphs) << row.top;
        EXPECT_EQ(glyphsIn(p, row.top, row.colour), 0) << "no ink on the pen's row " << row.top;
    }
    EXPECT_EQ(glyphsIn(p, h3 - 41 - 42 + 3, kTyped), 0) << "nothing above the oldest line";
    // The panel lies over the top third only.
    // AA006478 over black.
    const Argb panel = p.at(300, 50);
    EXPECT_EQ(test::channel(panel, 16), 0);
    EXPECT_NEAR(test::channel(panel, 8), 0x64 * 2 / 3, 2);
    EXPECT_NEAR(test::channel(panel, 0), 0x78 * 2 / 3, 2);
    EXPECT_TRUE(test::colourNear(p.at(300, h3 + 5), kBlack));
}

TEST_F(GlConsole, ScrollingBackShowsOlderLinesInTheLowestRow) {
    for (const char* line : {"AAAA", "AAA", "AA", "A"})
        engine->console.add(line);
    engine->developer.konsole.scrollpos = 2;
    const Pixels p = drawConsole();
    constexpr Argb kTyped = 0xFFAAEEFF;
    EXPECT_EQ(glyphsIn(p, kHeight / 3 - 41 + 3, kTyped), 3);
    EXPECT_EQ(glyphsIn(p, kHeight / 3 - 55 + 3, kTyped), 4);
}

TEST_F(GlConsole, TheInputLineAndItsCursorBlinkWithTheTickCounter) {
    engine->developer.konsole.zeile = "AA";
    const int h3 = kHeight / 3;
    constexpr Argb kTyped = 0xFFAAEEFF;
    Pixels p = drawConsole();
    EXPECT_EQ(glyphsIn(p, h3 - 21 + 3, kTyped), 2);
    // "AA" is 10 pixels wide: the cursor's frame runs from x 16 to 26 at y 151 to 153.
    const auto cursorAt = [&](const Pixels& px) {
        for (int y = h3 - 10; y <= h3 - 8; ++y)
            if (test::channel(px.at(21, y), 16) > 100) return true;
        return false;
    };
    EXPECT_FALSE(cursorAt(p));
    engine->tick.TickCounter = 26;
    p = drawConsole();
    EXPECT_TRUE(cursorAt(p));
}

}  // namespace
}  // namespace qm
