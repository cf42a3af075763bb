/*
 * Reads a game's caption and pixel size into the engine's identity and globals. The result keeps a
 * folder without a game apart from a game whose file is broken.
 */
#include "app/game_nfo.h"

#include <system_error>

#include "platform/folders.h"
#include "util/numbers.h"
#include "util/text_file.h"
#include "world/globals.h"

namespace qm {

namespace fs = std::filesystem;

NfoResult readGameNfo(const fs::path& file, GameIdentity& game, WorldGlobals& globals) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return {};
    auto lines = readTextLines(file);
    if (!lines) return {true, "data/game.nfo: the file cannot be read"};

    auto size = [&](size_t index, const char* what, int32_t& into) -> std::string {
        // A missing line counts as empty text and so fails with its line number.
        std::string text = index < lines->size() ? (*lines)[index] : std::string();
        auto n = parseWholeNumber(text);
        if (!n || *n <= 0)
            return "data/game.nfo, line " + std::to_string(index + 1) + ": expected the game " +
                   what + " in pixels, found '" + text + "'";
        into = *n;
        return {};
    };
    game.caption = lines->empty() ? std::string() : (*lines)[0];
    if (auto e = size(1, "height", globals.GameHeight); !e.empty()) return {true, e};
    if (auto e = size(2, "width", globals.GameWidth); !e.empty()) return {true, e};
    // The checks above rule out a height of zero. 1280 by 720 gives 1.78 and is widescreen; 1280
    // by 800 gives 1.6 and is not.
    game.widescreen = static_cast<double>(globals.GameWidth) / globals.GameHeight > 1.65;
    return {true, {}};
}

}  // namespace qm
