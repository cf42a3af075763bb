/*
 * Builds small fixture games on disk and runs the font stage of loading on them, checking the font
 * tables, loaded sheet images and font folder on success and the exact error text on failure. Each
 * test first shapes a GameSpec, then hands it to FontGame, which installs it and reads the game
 * files, and only then calls loadGameFonts. Changes to the spec must therefore come before
 * FontGame is built. An empty string from loadGameFonts means success.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/engine.h"
#include "game/loading/font_loader.h"
#include "game/loading/loader.h"
#include "game_fixture.h"
#include "game_folder.h"
#include "temp_dir.h"
#include "util/text_file.h"

namespace qm {
namespace {
namespace fs = std::filesystem;

// A fixture game with its game files read, ready for the font stage.
struct FontGame {
    explicit FontGame(const fixture::GameSpec& gameSpec) {
        test::installGame(engine, gameSpec, dir.path());
        LoadOutcome outcome = loadGameFiles(engine);
        // gtest's ASSERT macros cannot be used in a constructor, so a failed earlier stage throws,
        // which fails the test before the font stage is reached.
        if (outcome.result != LoadResult::Loaded) throw std::runtime_error(outcome.error);
    }
    fs::path fonts() const { return engine.folders.work / "fonts"; }

    // Declared before the engine so that it is destroyed after it: members go in reverse order.
    test::TempDir dir;
    Engine engine;
};

// Returns five header lines and then 224 width lines, one for each glyph code from 32 to 255. The
// given widths repeat in turn, so with three entries glyphs 1, 4 and 7 share the first; the list
// must not be empty.
std::vector<std::string> fontdataWithWidthLines(const std::vector<std::string>& widths) {
    std::vector<std::string> lines = {"1", "10", "12", "16", "14"};
    for (int i = 0; i < 224; ++i)
        lines.push_back(widths[i % widths.size()]);
    return lines;
}

TEST(DataFontLoader, LoadsEveryFontWithItsSheets) {
    fixture::GameSpec gameSpec = fixture::demoGame();  // two fonts, the game's archives encrypted
    FontGame g(gameSpec);
    ASSERT_EQ(loadGameFonts(g.engine), "");

    for (int n = 1; n <= 2; ++n) {
        const fixture::FontSpec& fontSpec = gameSpec.fonts[n - 1];
        const Rfont& font = g.engine.world.fonts.get(n);
        const std::vector<std::string> lines = fixture::fontdataLines(fontSpec);
        EXPECT_EQ(font.bmpcount, fixture::glyphSheetCount(fontSpec)) << n;
        EXPECT_EQ(font.patwidth, fontSpec.patWidth);
        EXPECT_EQ(font.patheight, fontSpec.patHeight);
        EXPECT_EQ(font.rowcount, fontSpec.rowCount);
        EXPECT_EQ(font.colcount, fontSpec.colCount);
        // Glyph code 87 ("W") and the last code, 255.
        for (int code : {87, 255}) {
            // Width lines follow the five header lines, while the width tables count from 1 at
            // code 32. Code 87 is thus lines[60] and charwidths[56]; code 255 is lines[228] and
            // charwidths[224].
            const std::string& line = lines[5 + code - 32];
            EXPECT_EQ(std::to_string(font.charwidths[code - 31]) + ";" +
                          std::to_string(font.charwidths2[code - 31]),
                      line)
                << n << " " << code;
        }
        for (int k = 1; k <= font.bmpcount; ++k) {
            const int index = font.images[k];
            // Fatal, because the index is used on the image records right below and an empty slot
            // holds -1.
            ASSERT_GE(index, 1) << n << " " << k;
            EXPECT_EQ(g.engine.images.records[index].name, "fon_" + std::to_string(k));
            EXPECT_EQ(g.engine.images.records[index].width, fontSpec.rowCount * fontSpec.patWidth);
            const std::string sheet = "font" + std::to_string(n) + ".pn" + std::to_string(k);
            EXPECT_TRUE(fs::exists(g.fonts() / sheet)) << "renamed back: " << sheet;
        }
        // The slot after the last sheet stays at -1.
        EXPECT_EQ(font.images[font.bmpcount + 1], -1);
        EXPECT_FALSE(fs::exists(g.fonts() / ("font" + std::to_string(n) + ".png")));
    }
    // The escape ends before the G only because G is no hex digit; a letter from A to F there
    // would be read as part of it.
    EXPECT_EQ(g.engine.console.lines().back(), "\xC2\xA6Gamefonts loaded (2).");
}

// A width line with one field draws each glyph as wide as it advances.
TEST(DataFontLoader, OneFieldGivesEqualWidths) {
    fixture::GameSpec gameSpec = fixture::minimalGame();
    // The third form, "6;", has an empty second field, which counts as missing: both widths become
    // 6.
    gameSpec.fonts[0].rawFontdata = fontdataWithWidthLines({"7", "5;3", "6;"});
    FontGame g(gameSpec);
    ASSERT_EQ(loadGameFonts(g.engine), "");
    const Rfont& font = g.engine.world.fonts.get(1);
    EXPECT_EQ(font.charwidths[1], 7);
    EXPECT_EQ(font.charwidths2[1], 7);
    EXPECT_EQ(font.charwidths[2], 5);
    EXPECT_EQ(font.charwidths2[2], 3);
    EXPECT_EQ(font.charwidths[3], 6);
    EXPECT_EQ(font.charwidths2[3], 6);
}

TEST(DataFontLoader, MissingOrDamagedFontFilesEndLoading) {
    std::vector<std::string> cut = fontdataWithWidthLines({"7"});
    cut.resize(100);
    std::vector<std::string> damaged = fontdataWithWidthLines({"7"});
    damaged[2] = "twelve";

    struct Case {
        const char* what;
        std::function<void(fixture::GameSpec&)> change;
        const char* error;
    } cases[] = {
        {"no inner archive", [](fixture::GameSpec& s) { s.fonts[1].writeArchive = false; },
         "font.002: the font archive is missing from fonts.dat"},
        {"no fonts.dat", [](fixture::GameSpec& s) { s.files.omit = {"fonts.dat"}; },
         "font.001: the font archive is missing from fonts.dat"},
        {"a damaged number", [&](fixture::GameSpec& s) { s.fonts[1].rawFontdata = damaged; },
         "fontdata.002, line 3: expected a whole number, found 'twelve'"},
        {"a cut file", [&](fixture::GameSpec& s) { s.fonts[0].rawFontdata = cut; },
         "fontdata.001, line 101: expected a whole number, found ''"},
    };
    for (const Case& c : cases) {
        fixture::GameSpec gameSpec = fixture::minimalGame();
        gameSpec.fonts = {fixture::FontSpec{}, fixture::FontSpec{}};
        c.change(gameSpec);
        FontGame g(gameSpec);
        EXPECT_EQ(loadGameFonts(g.engine), c.error) << c.what;
    }
}

// An inner archive without its fontdata file.
TEST(DataFontLoader, InnerArchiveWithoutFontdata) {
    test::TempDir scratch;
    const fs::path inner = scratch / "font.001";
    fixture::writeZip(inner, {{"font1.pn1", fixture::glyphSheets(fixture::FontSpec{})[0]}});
    // The inner archive is read back as raw bytes, since it becomes an entry of the outer one;
    // binary mode keeps them unchanged.
    std::ifstream in(inner, std::ios::binary);
    const std::string innerBytes{std::istreambuf_iterator<char>(in), {}};
    const fs::path outer = scratch / "fonts.dat";
    fixture::writeZip(outer, {{"font.001", innerBytes}});
    std::ifstream outerIn(outer, std::ios::binary);

    fixture::GameSpec gameSpec = fixture::minimalGame();
    gameSpec.files.replace = {
        {"fonts.dat", std::string{std::istreambuf_iterator<char>(outerIn), {}}}};
    FontGame g(gameSpec);
    EXPECT_EQ(loadGameFonts(g.engine), "fontdata.001: the file is missing from font.001");
}

}  // namespace
}  // namespace qm
