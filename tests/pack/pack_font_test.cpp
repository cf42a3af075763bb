// The font renderer: the game font's widths are FreeType's advances, the code page picks the
// characters, and a packed game draws its texts with the rendered fonts.

#include <SDL.h>
#include <SDL_image.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "authoring/font_render.h"
#include "authoring/pack.h"
#include "pack_support.h"
#include "run_process.h"
#include "temp_dir.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// The checks climb from single numbers to a finished picture: glyph widths are compared with
// FreeType's own, codes with the characters they stand for, and at last a packed game is run and
// its screenshot searched for light pixels. The tests share one installed font and two small
// readers of the rendered font's text lines. The last test depends on its order: pack the project,
// write the input script, run the engine, then load the picture.
const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Binary mode keeps the font's bytes unchanged. A file that cannot be opened gives an empty
// string, which the first test checks for.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The advance of a character in whole pixels as FreeType gives it, hinted as the renderer
// renders.
int freetypeAdvance(const std::string& font, int pixels, char32_t character) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    // FreeType does not copy the memory it is given, so the font string must outlive the face;
    // here the caller holds it throughout.
    EXPECT_EQ(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(font.data()),
                                 static_cast<FT_Long>(font.size()), 0, &face),
              0);
    // A width of 0 means the same as the height.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    FT_Load_Char(face, character, FT_LOAD_DEFAULT);
    // Advances come in 64ths of a pixel; adding 32 before the shift rounds to the nearest whole
    // one: 799 gives 12 and 800 gives 13.
    const int advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    // The face goes first, since closing the library also destroys the faces that belong to it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return advance;
}

// Five heading lines come before one line per code from 32 on, so 'A' (65) is at index 38.
// std::stoi stops at the first character that is no digit and so reads just the leading number.
// The code must lie between 32 and 255.
int advanceOf(const authoring::GameFontFiles& files, int code) {
    return std::stoi(files.fontdata[static_cast<std::size_t>(5 + code - 32)]);
}

// Reads the second number of the same line: from "12;10" it takes 10.
int drawnWidthOf(const authoring::GameFontFiles& files, int code) {
    const std::string& line = files.fontdata[static_cast<std::size_t>(5 + code - 32)];
    return std::stoi(line.substr(line.find(';') + 1));
}

TEST(PackFont, GlyphWidthsAreFreeTypesAdvances) {
    const std::string font = readFile(kDejaVu);
    ASSERT_FALSE(font.empty()) << "fonts-dejavu-core is installed by scripts/install-deps.sh";
    for (int pixels : {12, 18, 32}) {
        const authoring::GameFontFiles files = authoring::renderGameFont(font, pixels, 0);
        // Five heading lines and 224 codes, 32 to 255. The test must stop on another size, because
        // the helpers index without a check.
        ASSERT_EQ(files.fontdata.size(), 229u);
        ASSERT_EQ(files.sheets.size(), 1u);
        EXPECT_EQ(files.fontdata[0], "1");
        // int{} gives all the elements one type, which the braced list needs. With code page 0
        // these codes equal their Unicode values, so the same number can go to FreeType.
        for (int code : {int{'A'}, int{'M'}, int{'i'}, int{'W'}, int{' '}, int{'.'}, 0xE4 /* ä */,
                         0xDF /* ß */}) {
            EXPECT_EQ(advanceOf(files, code), freetypeAdvance(font, pixels, code))
                << "code " << code << " at " << pixels << " pixels";
        }
        // A space has no pixels of its own, though its advance is still compared above.
        EXPECT_EQ(drawnWidthOf(files, ' '), 0);
        EXPECT_GT(drawnWidthOf(files, 'M'), 0);
        const int cellWidth = std::stoi(files.fontdata[1]);
        for (int code = 32; code <= 255; ++code)
            EXPECT_LT(drawnWidthOf(files, code), cellWidth) << "every glyph fits its cell";
    }
}

TEST(PackFont, TheCodePageDecidesWhichCharacterEachCodeHolds) {
    EXPECT_EQ(authoring::glyphCharacter(0, 0xE4), U'\u00E4');
    // A result of 0 means that the code holds no character.
    EXPECT_EQ(authoring::glyphCharacter(0, 0x80), 0u) << "no Latin-1 character at 128";
    EXPECT_EQ(authoring::glyphCharacter(1, 165), U'\u0104') << "easteurope: A with ogonek";
    EXPECT_EQ(authoring::glyphCharacter(2, 0xC0), U'\u0410') << "cyrillic: A";
    EXPECT_EQ(authoring::glyphCharacter(9, 'A'), U'A');
    EXPECT_EQ(authoring::glyphCharacter(9, 0xC0), 0u) << "japanese: ASCII only";

    const std::string font = readFile(kDejaVu);
    const authoring::GameFontFiles cyrillic = authoring::renderGameFont(font, 16, 2);
    // Code and character differ on this page, so each side gets its own: 0xC0 finds the line,
    // U+0410 asks FreeType.
    EXPECT_EQ(advanceOf(cyrillic, 0xC0), freetypeAdvance(font, 16, U'\u0410'));
}

TEST(PackFont, AFileThatIsNoFontIsRefused) {
    EXPECT_THROW(authoring::renderGameFont("not a font", 16, 0), std::runtime_error);
    // The font is a real one here; the size of 2 is what gets refused.
    EXPECT_THROW(authoring::renderSystemFont(readFile(kDejaVu), 2), std::runtime_error);
}

TEST(PackFont, TheSystemFontDescribesEveryGlyphOnItsSheet) {
    const authoring::SystemFontFiles files = authoring::renderSystemFont(readFile(kDejaVu), 14);
    EXPECT_NE(files.xml.find("<char id=\"65\""), std::string::npos);
    // 8364 lies beyond 255, so this font is not limited to the one-byte codes of the game font.
    EXPECT_NE(files.xml.find("<char id=\"8364\""), std::string::npos) << "the euro sign";
    EXPECT_NE(files.xml.find("lineHeight=\""), std::string::npos);
    EXPECT_NE(
        files.xml.find("xadvance=\"" + std::to_string(freetypeAdvance(readFile(kDejaVu), 14, 'M'))),
        std::string::npos);
    // A PNG file begins with a byte that is no letter, followed by these three.
    EXPECT_EQ(files.png.substr(1, 3), "PNG");
}

// The packed example drawn by the engine: the room title "The Hall", a text output in white
// at (20, 20) in the rendered DejaVu font, shows as light pixels on the darker wall.
TEST(PackFont, APackedGameDrawsItsTextsWithTheRenderedFont) {
    test::TempDir dir;
    const fs::path out = dir / "game";
    authoring::packProject(pack::exampleProject(), out);
    const fs::path shot = dir / "shot.png";
    {
        // The enclosing block closes the stream, so the script is fully on disk before the engine
        // reads it.
        std::ofstream input(dir / "input.txt");
        input << "60 screenshot " << shot.string() << "\n";
    }
    // The run lasts 61 ticks so that it gets past the screenshot asked for at 60.
    const test::ProcessResult result =
        test::runEngine({"--headless", "--canvas", "gl", "--ticks", "61", "--input",
                         (dir / "input.txt").string(), "--user-dir", (dir / "user").string(),
                         "--work-dir", (dir / "work").string(), out.string()},
                        (dir / "home").string());
    ASSERT_EQ(result.exitCode, 0) << result.err;

    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
        IMG_Load(shot.string().c_str()), &SDL_FreeSurface);
    ASSERT_TRUE(picture) << IMG_GetError();
    // One known 32-bit format, whatever the PNG held, lets the shifts below pick out red, green
    // and blue.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> argb(
        SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
    ASSERT_TRUE(argb);
    auto light = [&](int x, int y) {
        std::uint32_t pixel = 0;
        // Rows are found by pitch, not by width times 4, because a surface may pad its rows.
        std::memcpy(&pixel, static_cast<std::uint8_t*>(argb->pixels) + y * argb->pitch + x * 4, 4);
        return ((pixel >> 16) & 0xFF) > 230 && ((pixel >> 8) & 0xFF) > 230 && (pixel & 0xFF) > 230;
    };
    int titlePixels = 0;
    for (int y = 20; y < 45; ++y) {
        for (int x = 20; x < 100; ++x)
            titlePixels += light(x, y) ? 1 : 0;
    }
    // An area of the same size, 80 by 25 pixels, but without text shows that the wall does not
    // pass for light by itself.
    int wallPixels = 0;
    for (int y = 100; y < 125; ++y) {
        for (int x = 20; x < 100; ++x)
            wallPixels += light(x, y) ? 1 : 0;
    }
    EXPECT_GT(titlePixels, 60) << "the title is drawn";
    EXPECT_EQ(wallPixels, 0) << "the wall alone has no white";
}

}  // namespace
}  // namespace qm
