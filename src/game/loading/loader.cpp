#include "game/loading/loader.h"

#include <system_error>

#include "data/game001.h"
#include "data/game002.h"
#include "data/game003.h"
#include "data/game004.h"
#include "data/game006.h"
#include "data/game_file_reader.h"
#include "game/engine.h"
#include "game/loading/open_game.h"

namespace qm {
namespace fs = std::filesystem;

namespace {

constexpr const char* kGameFiles[] = {"game.001", "game.002", "game.003",
                                      "game.004", "game.005", "game.006"};

// Deletes every game file from the work folder when loading ends, whichever way.
struct GameFilesCleanup {
    fs::path work;
    ~GameFilesCleanup() {
        for (const char* name : kGameFiles) {
            std::error_code ec;
            fs::remove(work / name, ec);
        }
    }
};

// Reads one game file into memory and deletes it from the disk at once.
std::optional<GameFileReader> takeGameFile(const Engine& engine, const char* name) {
    fs::path path = engine.folders.work / name;
    auto reader = GameFileReader::open(path, engine.codepage);
    std::error_code ec;
    fs::remove(path, ec);
    return reader;
}

// The same for a file the game cannot do without.
GameFileReader takeRequiredGameFile(const Engine& engine, const char* name) {
    auto reader = takeGameFile(engine, name);
    if (!reader) throw GameFileError(std::string(name) + ": the file is missing from game.dat");
    return std::move(*reader);
}

}  // namespace

LoadOutcome loadGameFiles(Engine& engine, const LoadStatusHook& statusHook) {
    World& world = engine.world;
    auto status = [&](const char* text) {
        world.globals.LoadStatusText = text;
        if (statusHook) statusHook();
    };
    LoadOutcome outcome;
    status("Initializing engine...");
    status("Opening game.dat...");
    OpenedGame opened = openGameArchive(engine);
    outcome.extracted = opened.members;
    if (!opened.opened) {
        outcome.error = kDamagedGameDat;
        return outcome;
    }

    GameFilesCleanup cleanup{engine.folders.work};
    // Each file's text is freed as soon as it has been read.
    auto withRequiredFile = [&](const char* name, const auto& read) {
        GameFileReader reader = takeRequiredGameFile(engine, name);
        read(reader);
    };
    try {
        GameFileReader g001 = takeRequiredGameFile(engine, "game.001");
        if (readGame001(g001, world, engine.console) == HeaderResult::Refused) {
            engine.refused = true;
            outcome.result = LoadResult::Refused;
            return outcome;
        }

        status("Reading game elements...");
        Game002Options options;
        options.gameWidth = world.globals.GameWidth;
        options.widescreen = engine.game.widescreen;
        options.verbCoinOn = world.settings.verbCoinOn;
        options.coinOnRightClick = world.settings.coinOnRightClick;
        options.codepage = engine.codepage;
        withRequiredFile(
            "game.002", [&](GameFileReader& r) { readGame002(r, world, outcome.counts, options); });

        status("Reading scripts...");
        withRequiredFile("game.003",
                         [&](GameFileReader& r) { readGame003(r, world, outcome.counts); });

        status("Reading languages...");
        auto g004 = takeGameFile(engine, "game.004");
        readGame004(g004 ? &*g004 : nullptr, world);

        if (auto g005 = takeGameFile(engine, "game.005")) {
            std::string_view line = g005->next();
            if (!engine.archive.setPasswordFromGameLine(line))
                g005->fail("twenty groups of three digits", line);
        }

        withRequiredFile("game.006", [&](GameFileReader& r) { readGame006(r, world); });
    } catch (const GameFileError& e) {
        outcome.error = e.what();
        return outcome;
    }

    const LoadCounts& c = outcome.counts;
    engine.console.engine("All Game Data read :");
    engine.console.engine("   " + std::to_string(c.rooms) + " Rooms.");
    engine.console.engine("   " + std::to_string(c.characters) + " Characters.");
    engine.console.engine("   " + std::to_string(c.items) + " Items.");
    engine.console.engine("   " + std::to_string(c.objects) + " Objects.");
    engine.console.engine("   " + std::to_string(c.scripts) + " Scripts.");
    outcome.result = LoadResult::Loaded;
    return outcome;
}

}  // namespace qm
