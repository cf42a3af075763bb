#include <gtest/gtest.h>

#include <string>

#include "render/measure_text.h"
#include "world/world.h"

namespace qm {
namespace {

TEST(RenderMeasureText, GlyphCodeFollowsTheCodePage) {
    struct Case {
        const char* charset;
        char32_t character;
        int glyph;
    } cases[] = {
        {"westerneurope", U'A', 65},
        {"westerneurope", U'\u00E9', 0xE9},
        {"westerneurope", U'\u20AC', 0x20AC},  // the caller keeps the low byte: 172
        {"japanese", U'A', 65},
        {"japanese", U'\u00E9', 32},
        {"easteurope", U'\u0104', 165},
        {"easteurope", U'\u0416', 32},  // a Cyrillic letter the page lacks
        {"cyrillic", U'\u0416', 0xC6},
        {"greek", U'\u03A9', 0xD9},
        {"turkish", U'\u011F', 0xF0},
        {"hebrew", U'\u05D0', 0xE0},
        {"arabic", U'\u0627', 0xC7},
        {"baltic", U'\u0160', 0xD0},
        {"vietnamese", U'\u00C0', 0xC0},
        {"vietnamese", U'\u20AB', 0xFE},
        {"cyrillic", U'z', 'z'},
        {"klingon", U'A', 32},
        {"", U'A', 32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlyphCode(c.charset, c.character), c.glyph)
            << c.charset << " U+" << std::hex << static_cast<int>(c.character);
    }
}

class RenderMeasureTextWidths : public ::testing::Test {
  protected:
    void SetUp() override {
        Rfont& font = world.fonts[1];
        font.charsetname = "westerneurope";
        font.spacing = 1;
        for (int code = 32; code <= 255; ++code)
            font.charwidths[code - 31] = code % 7 + 2;  // widths differ from code to code
        font.charwidths2.fill(99);                      // drawn widths never count
    }
    int width(int code) const { return code % 7 + 2 + 1; }

    World world;
};

TEST_F(RenderMeasureTextWidths, SumsAdvanceAndSpacingPerCharacter) {
    EXPECT_EQ(MeasureText(world, "", 1), 0);
    EXPECT_EQ(MeasureText(world, "Ab c", 1), width('A') + width('b') + width(' ') + width('c'));
    // One glyph per character, not per UTF-8 byte.
    EXPECT_EQ(MeasureText(world, "\xC3\xA9", 1), width(0xE9));
    // The euro sign takes glyph 172, the low byte of its code.
    EXPECT_EQ(MeasureText(world, "\xE2\x82\xAC", 1), width(172));
    // A control character has no glyph: only the spacing counts.
    EXPECT_EQ(MeasureText(world, "\t", 1), 1);
}

TEST_F(RenderMeasureTextWidths, CodePageChoosesTheGlyph) {
    world.fonts[1].charsetname = "cyrillic";
    EXPECT_EQ(MeasureText(world, "\xD0\x96", 1), width(0xC6));  // U+0416
    world.fonts[1].charsetname = "japanese";
    EXPECT_EQ(MeasureText(world, "\xD0\x96", 1), width(32));
}

TEST_F(RenderMeasureTextWidths, FontsThatAreNotLoadedMeasureNothing) {
    EXPECT_EQ(MeasureText(world, "abc", 2), 0);
    EXPECT_EQ(MeasureText(world, "abc", 0), 0);
    EXPECT_EQ(MeasureText(world, "abc", 500), 0);
}

}  // namespace
}  // namespace qm
