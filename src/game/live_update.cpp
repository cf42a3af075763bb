#include "game/live_update.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "game/close_request.h"
#include "game/engine.h"
#include "script/brace_index.h"
#include "util/numbers.h"
#include "util/strip_comments.h"
#include "util/text.h"
#include "util/text_file.h"
#include "world/lookups.h"

namespace qm {
namespace fs = std::filesystem;

namespace {

// Only the presence of this file counts; its content is not read.
constexpr const char* kStopFile = "twowhales";
constexpr const char* kUpdateFile = "updatescript.txt";

// Characters from 1-based position `from`, at most `count` of them; empty past the end.
std::string_view chars(std::string_view line, std::size_t from,
                       std::size_t count = std::string_view::npos) {
    // For "6112hall", position 2 with count 3 gives "112" and position 5 gives "hall". The size
    // test keeps substr from throwing when the line is too short.
    return from - 1 < line.size() ? line.substr(from - 1, count) : std::string_view{};
}

std::optional<int> numberIn(std::string_view text) {
    return text.empty() ? std::nullopt : parseWholeNumber(text);
}

// The script becomes the file's lines after line 1, at least one (possibly empty) line.
void replaceLines(TStringList& script, const std::vector<std::string>& file) {
    // Needs a file of at least one line, which applyLines ensures by returning early on an empty
    // one.
    script.assign(file.begin() + 1, file.end());
    if (script.empty()) script.emplace_back();
    StripComments(script);
}

Rroom* roomNamed(World& world, std::string_view name) {
    int index = findRoom(world, lowerAscii(name));
    return index < 0 ? nullptr : world.rooms.at(index);
}

void applyLines(Engine& engine, const std::vector<std::string>& file) {
    World& world = engine.world;
    // A file without lines and a file with a blank first line both end at the next test.
    const std::string_view first = file.empty() ? std::string_view{} : file.front();
    if (first.empty()) return;
    const std::string_view rest = chars(first, 2);

    switch (first.front()) {
        case '0': {
            // Reported before the lookup, so the message appears even when no cutscene has this
            // name.
            engine.console.engine("Script-Update received for Script : " + std::string(rest) + ".");
            int index = findCutscene(world, lowerAscii(rest));
            if (index < 0) return;
            replaceLines(world.cutscenes.at(index)->skript, file);
            // MainBraces is built from the main script's lines, so it must be rebuilt once they
            // change, or it would describe the old text.
            if (index == world.globals.mainScriptIndex)
                buildBraceIndex(engine.script.MainBraces, world.cutscenes.at(index)->skript);
            return;
        }
        case '1': {
            engine.console.engine("Script-Update received for Item : " + std::string(rest) + ".");
            int index = findItem(world, lowerAscii(rest));
            if (index >= 0) replaceLines(world.items.at(index)->skript, file);
            return;
        }
        case '8': {
            engine.console.engine("Script-Update received for Room : " + std::string(rest) + ".");
            if (Rroom* room = roomNamed(world, rest)) replaceLines(room->skript, file);
            return;
        }
        case '7': {
            engine.console.engine("Script-Update received for Character : " + std::string(rest) +
                                  ".");
            // Characters are addressed by slot number, not by name; the slot must be valid and in
            // use.
            std::optional<int> slot = numberIn(rest);
            if (!slot || !world.chars.valid(*slot) || world.chars.get(*slot).instance.empty())
                return;
            replaceLines(world.chars.at(*slot)->charskript, file);
            return;
        }
        case '6': {
            engine.console.engine("Script-Update received for Roomobject.");
            // Characters 2 to 4 hold the object number and the room name starts at the fifth:
            // "6112hall" means object 112 of room "hall".
            std::optional<int> object = numberIn(chars(first, 2, 3));
            Rroom* room = roomNamed(world, chars(first, 5));
            if (!object || !room || !room->objekt.valid(*object) ||
                room->objekt.get(*object).instance.empty())
                return;
            replaceLines(room->objekt.at(*object)->skript, file);
            return;
        }
        case '5': {
            engine.console.engine("Script-Update received for Walkmapscript.");
            // Two three-character coordinates come before the room name: "5120145hall" means cell
            // 120, 145 of "hall".
            std::optional<int> x = numberIn(chars(first, 2, 3));
            std::optional<int> y = numberIn(chars(first, 5, 3));
            Rroom* room = roomNamed(world, chars(first, 8));
            if (!x || !y || !room || !Walkmap::valid(*x, *y)) return;
            Walkmap& map = room->walkmap;
            // A cell without a script first gets an empty one and its flag, because replaceLines
            // needs an existing list to fill.
            if (!map.script(*x, *y)) {
                map.setScript(*x, *y, {});
                map.setHasScript(*x, *y, true);
            }
            replaceLines(*map.script(*x, *y), file);
            return;
        }
        default:
            // An unknown kind changes nothing, yet the caller still deletes the file.
            return;
    }
}

}  // namespace

void applyScriptUpdate(Engine& engine, const fs::path& file) {
    if (auto lines = readTextLines(file, engine.codepage)) applyLines(engine, *lines);
    // Removal follows even when the file could not be read or named no known owner. With the error
    // code, a failed removal does not throw.
    std::error_code ec;
    fs::remove(file, ec);
}

void checkEngineFolderFiles(Engine& engine) {
    const fs::path& folder = engine.folders.exe;
    // With an empty folder the names below would become relative paths, looked up in the working
    // directory.
    if (folder.empty()) return;
    std::error_code ec;
    const fs::path stop = folder / kStopFile;
    if (fs::exists(stop, ec)) {
        // Deleted before the close is requested, so that the same file does not stop the next run
        // as well.
        fs::remove(stop, ec);
        requestClose(engine);
    }
    const fs::path update = folder / kUpdateFile;
    if (fs::exists(update, ec)) applyScriptUpdate(engine, update);
}

}  // namespace qm
