/*
 * Loads the game fonts from an archive of archives: fonts.dat holds one inner archive per font,
 * which in turn holds the font data and the glyph sheets. All of them are unpacked into the same
 * folder, and the first missing or damaged file ends the loop with a message.
 */
#include "game/loading/font_loader.h"

#include <filesystem>
#include <system_error>

#include "data/fontdata.h"
#include "data/game_file_reader.h"
#include "game/engine.h"
#include "game/loading/asset_extraction.h"
#include "render/image_store.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

bool isFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Adds the glyph sheets fontN.pn1 .. of font n to the image store. Each is loaded under the
// name fontN.png, the picture loader going by the file's extension, and renamed back after.
void addGlyphSheets(Engine& engine, const fs::path& folder, int n, Rfont& font) {
    const std::string base = "font" + std::to_string(n);
    const fs::path loadable = folder / (base + ".png");
    // kFontSheets caps the loop whatever sheet count the font data gives.
    for (int k = 1; k <= font.bmpcount && k <= kFontSheets; ++k) {
        const fs::path sheet = folder / (base + ".pn" + std::to_string(k));
        std::error_code ec;
        fs::rename(sheet, loadable, ec);
        if (ec) {
            // A sheet that cannot be renamed is marked -1 and skipped; the others still load.
            font.images[k] = -1;
            continue;
        }
        font.images[k] = AddImage(engine, "fon_" + std::to_string(k), loadable);
        // Without this the next sheet's rename would replace this sheet's file.
        fs::rename(loadable, sheet, ec);
    }
}

}  // namespace

int gameFontCount(const Engine& engine) {
    return engine.world.fonts.extent();
}

std::string loadGameFonts(Engine& engine) {
    const fs::path folder = engine.folders.work / "fonts";
    extractWholeArchive(engine, engine.folders.data / "fonts.dat", folder);

    const int count = gameFontCount(engine);
    for (int n = 1; n <= count; ++n) {
        // Font 3 gives font.003 and fontdata.003.
        const std::string inner = "font.00" + std::to_string(n);
        const std::string fontdata = "fontdata.00" + std::to_string(n);
        // extractWholeArchive returns no result, so a failed extraction of fonts.dat shows only
        // here, as an absent file.
        if (!isFile(folder / inner)) return inner + ": the font archive is missing from fonts.dat";
        extractWholeArchive(engine, folder / inner, folder);

        auto reader = GameFileReader::open(folder / fontdata, engine.codepage);
        if (!reader) return fontdata + ": the file is missing from " + inner;
        Rfont& font = engine.world.fonts[n];
        try {
            // Has to precede addGlyphSheets, which takes bmpcount from this record.
            readFontdata(*reader, font);
        } catch (const GameFileError& e) {
            return e.what();
        }
        addGlyphSheets(engine, folder, n, font);
    }
    engine.console.engine("Gamefonts loaded (" + std::to_string(count) + ").");
    return {};
}

}  // namespace qm
