/*
 * Checks text drawing from single lines up to speech and text entry, by reading the glyph calls
 * that a headless canvas records. The first fixture builds fonts whose glyphs all advance 10
 * pixels, so that every position can be worked out by hand; the second adds a speaking character
 * and a room view on top of it. Lines are tested for glyph cells and alignment, blocks for
 * wrapping and staying on screen, and speech for the anchor point handed on to that block layout.
 * Calls pile up between draws, so loops clear them first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/engine.h"
#include "media.h"
#include "render/headless_canvas.h"
#include "render/image_store.h"
#include "render/render_state.h"
#include "render/speech_draw.h"
#include "render/text_draw.h"
#include "temp_dir.h"

namespace qm {
namespace {

// A 300 x 480 game (a third of the width is 100) with font 1: one sheet of 16 x 14 cells of
// 10 x 20 pixels, every glyph advancing 10 and drawn 9 wide. Font 2 is laid out in sheets of
// 4 x 4 cells of which only the first was loaded.
class RenderTextDraw : public testing::Test {
  protected:
    // A glyph's cell is its character code less 32, counted along the rows of a sheet; the texel
    // numbers in the tests rest on this and on the sheet's 160 x 280 pixels being 16 x 14 cells.
    void SetUp() override {
        World& w = engine->world;
        w.globals.GameWidth = 300;
        w.globals.GameHeight = 480;
        sheet = addImage("fon_1", 160, 280);
        Rfont& f = w.fonts[1];
        f.bmpcount = 1;
        f.patwidth = 10;
        f.patheight = 20;
        f.rowcount = 16;
        f.colcount = 14;
        f.charwidths.fill(10);
        f.charwidths2.fill(9);
        f.charsetname = "westerneurope";
        // Needs the addImage call above to have run, since at() throws for a key that is not
        // registered.
        f.images[1] = engine->images.byKey.at("fon_1").front();
        Rfont& small = w.fonts[2];
        // The copy takes over images[1] as well, and that is the one sheet font 2 has; sheets 2
        // and 3 of its bmpcount stay without an image. With 16 cells to a sheet, cell 33 falls on
        // sheet 3.
        small = f;
        small.bmpcount = 3;
        small.rowcount = 4;
        small.colcount = 4;
        // The tests read canvas().calls, so recording has to be on before anything is drawn.
        canvas().recording = true;
    }

    int addImage(const std::string& key, int width, int height) {
        const auto file = dir / (key + ".png");
        std::ofstream(file, std::ios::binary)
            << fixture::encodePng({.width = width, .height = height});
        // AddImage gives an index into the records; the id found there is what recorded calls use
        // as their texture.
        return engine->images.records[AddImage(*engine, key, file)].id;
    }

    // The cast is unchecked and holds only while the engine's canvas is a HeadlessCanvas.
    HeadlessCanvas& canvas() { return static_cast<HeadlessCanvas&>(*engine->canvas); }
    Drawing drawing() { return drawingOf(*engine, render); }

    // The left edge and top of every glyph drawn.
    std::vector<Vec2> glyphCorners() {
        std::vector<Vec2> out;
        for (const CanvasCall& call : canvas().calls)
            out.push_back(call.dest[0]);
        return out;
    }

    // The top-left of each line of a text block: its first glyph at each new top.
    std::vector<Vec2> lineStarts() {
        // Relies on the glyphs of one line being drawn together from left to right; a call with a
        // new top is taken as the start of the next line.
        std::vector<Vec2> out;
        for (const CanvasCall& call : canvas().calls) {
            if (out.empty() || out.back().y != call.dest[0].y) out.push_back(call.dest[0]);
        }
        return out;
    }

    test::TempDir dir;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    RenderState render;
    int sheet = -1;
};

TEST_F(RenderTextDraw, LineAlignsOnXAndDrawsGlyphCellsFromTheSheet) {
    struct Case {
        int align;
        float first;
    } cases[] = {{0, 100}, {1, 90}, {2, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        canvas().calls.clear();
        // The last two arguments are y and then x, the reverse of DrawTextBlock. "AB" is 20 wide,
        // so align 1 moves it left by 10 and align 2 by 20.
        DrawTextLine(*engine, drawing(), "AB", 0x0000FF, 1, c.align, 128, 40, 100);
        EXPECT_EQ(glyphCorners(), (std::vector<Vec2>{{c.first, 40}, {c.first + 10, 40}}));
    }
    // The calls left here are those of the last case, align 2, hence the left edge of 80 below.
    const CanvasCall& a = canvas().calls[0];
    EXPECT_EQ(a.texture, sheet);
    // 'A' is cell 33: column 1, row 2; one texel in from the cell's left edge.
    EXPECT_EQ(a.texels, rectQuad(11, 40, 9, 20));
    EXPECT_EQ(a.dest, rectQuad(80, 40, 9, 20));
    EXPECT_EQ(a.colours, allCorners(0x80FF0000)) << "red in the low byte, alpha on top";
    EXPECT_EQ(a.blend, BlendEffect::Normal);
}

TEST_F(RenderTextDraw, EuroSignOfAWesternFontIsGlyph172) {
    // The sign takes several bytes in the string but must come out as one glyph. Glyph 172 less 32
    // is cell 140.
    DrawTextLine(*engine, drawing(), "\u20ac", 0, 1, 0, 255, 0, 0);
    ASSERT_EQ(canvas().calls.size(), 1u);
    // Cell 140: column 12, row 8.
    EXPECT_EQ(canvas().calls[0].texels, rectQuad(121, 160, 9, 20));
}

TEST_F(RenderTextDraw, GlyphOnAMissingSheetStillAdvances) {
    // '!' is on sheet 1; 'A' (cell 33) on sheet 3, which was not loaded.
    DrawTextLine(*engine, drawing(), "!A!", 0, 2, 0, 255, 5, 50);
    // The 'A' leaves no call, yet its advance of 10 still counts, so the second '!' stands at 50 +
    // 10 + 10 = 70.
    EXPECT_EQ(glyphCorners(), (std::vector<Vec2>{{50, 5}, {70, 5}}));
}

TEST_F(RenderTextDraw, SystemFontIgnoresAlignAndOtherFontNumbersFallBackToFontOne) {
    // Font 100 records the whole string as one Text call, and x stays 200 although align 2 would
    // have moved a sheet font to the left.
    DrawTextLine(*engine, drawing(), "Hi", 0xFFFFFF, 100, 2, 255, 30, 200);
    ASSERT_EQ(canvas().calls.size(), 1u);
    EXPECT_EQ(canvas().calls[0].kind, CanvasCall::Kind::Text);
    EXPECT_EQ(canvas().calls[0].dest[0], (Vec2{200, 30}));
    EXPECT_EQ(canvas().calls[0].colours, allCorners(0xFFFFFFFF));
    for (int font : {0, 101, -3}) {
        canvas().calls.clear();
        DrawTextLine(*engine, drawing(), "A", 0, font, 0, 255, 0, 0);
        ASSERT_EQ(canvas().calls.size(), 1u) << font;
        EXPECT_EQ(canvas().calls[0].texture, sheet) << font;
    }
}

// The limit is 100 pixels, ten characters, and a line is closed only at a blank that takes it
// beyond that. In the first case "aaaaaaaaa " is exactly 100 and stays open, so the second word
// joins it and the blank at 200 closes the line. Even an empty text gives one line.
TEST_F(RenderTextDraw, WrapsAfterTheBlankThatPassesAThirdOfTheScreen) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a line of exactly a third stays open",
         "aaaaaaaaa bbbbbbbbb cc",
         {"aaaaaaaaa bbbbbbbbb ", "cc"}},
        {"one long word stays on one line", std::string(30, 'x'), {std::string(30, 'x')}},
        {"a trailing blank opens no empty line", "aaaaaaaaaaaa ", {"aaaaaaaaaaaa "}},
        {"empty", "", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapTextBlock(*engine, c.text, 1), c.lines) << c.what;

    // Each word with its blank is 120 wide and fills a line of its own. Nineteen lines take 19
    // words, and the remaining 6 of the 25 share the last one, 12 characters each.
    std::string many;
    for (int i = 0; i < 25; ++i)
        many += "wwwwwwwwwww ";
    const std::vector<std::string> lines = wrapTextBlock(*engine, many, 1);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.back().size(), 6 * 12u) << "the rest stays on the twentieth line";
}

// Each line is kept on screen by itself, not the block as a whole. Centred at 290, the lines would
// start at 230 and 245; they are pulled back to 300 - 120 = 180 and 300 - 90 = 210. The trailing
// blank counts towards a line's width.
TEST_F(RenderTextDraw, BlockEndsAtYAndIsKeptOnScreen) {
    // Three lines 120, 120 and 90 pixels wide; line height round(20 x 0.8) = 16.
    const std::string text = "aaaaaaaaaaa bbbbbbbbbbb ccccccccc";
    struct Case {
        const char* what;
        int x, y;
        const char* alignment;
        std::vector<Vec2> starts;
    } cases[] = {
        {"near the top: pushed down to end at 48",
         150,
         20,
         "center",
         {{90, 0}, {90, 16}, {105, 32}}},
        {"centred near the left edge", 10, 200, "center", {{0, 152}, {0, 168}, {0, 184}}},
        {"centred near the right edge", 290, 200, "center", {{180, 152}, {180, 168}, {210, 184}}},
        {"below the screen: ends at its bottom",
         150,
         600,
         "center",
         {{90, 432}, {90, 448}, {105, 464}}},
        {"left, running off the right", 250, 200, "left", {{180, 152}, {180, 168}, {210, 184}}},
        {"left", 20, 200, "left", {{20, 152}, {20, 168}, {20, 184}}},
        {"right, running off the left", 100, 200, "right", {{0, 152}, {0, 168}, {10, 184}}},
        {"right", 280, 200, "right", {{160, 152}, {160, 168}, {190, 184}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas().calls.clear();
        DrawTextBlock(*engine, drawing(), text, c.x, c.y, c.alignment, 0, 1, 0xFFFFFF);
        EXPECT_EQ(lineStarts(), c.starts);
    }
}

TEST_F(RenderTextDraw, BlockFadesInAndFollowsFlipAndMirror) {
    // The division keeps its fraction: 25.5 x 4 = 102, where whole numbers would give 100. At step
    // 10 the block reaches the full 255.
    engine->world.fonts[1].fading = 10;
    DrawTextBlock(*engine, drawing(), "a", 100, 100, "left", 4, 1, 0);
    ASSERT_FALSE(canvas().calls.empty());
    EXPECT_EQ(canvas().calls[0].colours[0] >> 24, 102u) << "255 / 10 x 4";

    engine->effects.flip = true;
    engine->effects.mirror = true;
    canvas().calls.clear();
    DrawTextBlock(*engine, drawing(), "a", 100, 100, "left", 10, 1, 0);
    // Together the two effects reflect the anchor, to 300 - 100 = 200 and 480 - 100 = 380, before
    // the block is laid out. The text then still runs right from 200 and ends at 380; reflecting
    // the finished glyph would put its left edge at 190.
    EXPECT_EQ(lineStarts(), (std::vector<Vec2>{{200, 380 - 16}}));
    EXPECT_EQ(canvas().calls[0].colours[0] >> 24, 255u);
}

// A speaking character in a room whose view is at (30, 10) with wx 5.
class RenderSpeechDraw : public RenderTextDraw {
  protected:
    void SetUp() override {
        // The base set-up comes first because the speech is drawn with the font and the screen
        // size it prepares.
        RenderTextDraw::SetUp();
        World& w = engine->world;
        w.globals.currentRoom = 1;
        Rroom& room = w.rooms[1];
        room.name = "hall";
        room.position = {30, 10};
        room.wx = 5;
        Rcharacter& look = w.looks[1];
        look.middle[1] = {15, 60};
        look.textcolor = 0x00FF00;
        Rroomchar& ch = w.chars[1];
        ch.instance = "hero";
        ch.iswhere = "hall";
        ch.sourcenum = 1;
        ch.aktion = 1;
        ch.position = {200.4f, 300};
        ch.walkpixel = {0, 20};
        ch.zoom = 0.5;
        ch.speaktime = 10;
        ch.speaktext = "Hi";
        ch.speakfont = 1;
    }
};

TEST_F(RenderSpeechDraw, SpeechEndsAboveTheScaledFigure) {
    // x = round(200.4) - 30 + 5; y = round(300 - 60 - 20) - 10 + round(60 x 0.5).
    EXPECT_EQ(speechAnchor(*engine, 1), (TPoint{175, 240}));

    drawCharacterSpeech(*engine, drawing(), true);
    ASSERT_EQ(canvas().calls.size(), 2u);
    // The anchor is the middle of the block's lower edge: "Hi" is 20 wide, so it starts at 175 -
    // 10.
    EXPECT_EQ(canvas().calls[0].dest[0], (Vec2{165, 240 - 16}));
    EXPECT_EQ(canvas().calls[0].colours, allCorners(0xFF00FF00));

    // Each case breaks one condition and sets both speaktime and the room afresh, so nothing
    // carries over from the case before.
    struct Case {
        const char* what;
        bool textEnabled;
        int speaktime;
        const char* room;
    } silent[] = {
        {"text disabled", false, 10, "hall"},
        {"not speaking", true, 0, "hall"},
        {"in another room", true, 10, "garden"},
    };
    for (const Case& c : silent) {
        engine->world.chars[1].speaktime = c.speaktime;
        engine->world.chars[1].iswhere = c.room;
        canvas().calls.clear();
        drawCharacterSpeech(*engine, drawing(), c.textEnabled);
        EXPECT_TRUE(canvas().calls.empty()) << c.what;
    }
}

TEST_F(RenderSpeechDraw, OffScreenSpeechFollowsTheRoomView) {
    // followRoom is on by default, as the first check shows: 100 - 30 + 5 = 75 and 200 - 10 = 190.
    // Without a current room there is no view to follow, and the position is used as given even
    // with the flag set.
    OffSpeechText speech{.text = "Psst", .x = 100, .y = 200};
    EXPECT_EQ(offSpeechAnchor(*engine, speech), (TPoint{75, 190}));
    speech.followRoom = false;
    EXPECT_EQ(offSpeechAnchor(*engine, speech), (TPoint{100, 200}));
    speech.followRoom = true;
    engine->world.globals.currentRoom = -1;
    EXPECT_EQ(offSpeechAnchor(*engine, speech), (TPoint{100, 200}));
}

TEST_F(RenderSpeechDraw, EntryCursorBlinksAfterTheTypedCharacters) {
    // The first shown phase runs from tick 0 to 13, 14 ticks long; the phases after it, hidden or
    // shown, last 12.
    const std::pair<int, bool> ticks[] = {{0, true},  {13, true}, {14, false}, {25, false},
                                          {26, true}, {37, true}, {38, false}, {49, false}};
    for (auto [tick, shown] : ticks)
        EXPECT_EQ(entryCursorShown(tick), shown) << tick;

    // Tick 5 lies in a shown phase and tick 20, used further down, in a hidden one. The cursor is
    // drawn after the three letters, so it is the fourth call and is simply missing when hidden.
    engine->tick.TickCounter = 5;
    drawTextEntry(*engine, drawing(),
                  {.text = "\u00e4bc", .cursor = 1, .x = 40, .y = 60, .font = 1});
    ASSERT_EQ(canvas().calls.size(), 4u);
    EXPECT_EQ(canvas().calls[3].dest[0], (Vec2{50, 60})) << "after one (two-byte) character";
    EXPECT_EQ(canvas().calls[3].texels, rectQuad(151, 60, 9, 20)) << "'_' is cell 63";

    engine->tick.TickCounter = 20;
    canvas().calls.clear();
    drawTextEntry(*engine, drawing(), {.text = "abc", .cursor = 3, .x = 40, .y = 60, .font = 1});
    EXPECT_EQ(canvas().calls.size(), 3u);
}

}  // namespace
}  // namespace qm
