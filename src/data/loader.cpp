#include "data/loader.h"

#include <system_error>

#include "data/game001.h"
#include "data/game002.h"
#include "data/game003.h"
#include "data/game004.h"
#include "data/game006.h"
#include "data/game_file_reader.h"
#include "data/open_game.h"
#include "game/engine.h"

namespace qm {
namespace fs = std::filesystem;

namespace {

// One game file, read from the work folder and deleted right after.
class GameFile {
public:
    GameFile(const Engine& engine, const char* name)
        : path_(engine.folders.work / name),
          reader_(GameFileReader::open(path_, engine.codepage)) {}
    ~GameFile() {
        std::error_code ec;
        fs::remove(path_, ec);
    }
    GameFile(const GameFile&) = delete;
    GameFile& operator=(const GameFile&) = delete;

    GameFileReader* reader() { return reader_ ? &*reader_ : nullptr; }
    // The reader of a file the game cannot do without.
    GameFileReader& required() {
        if (!reader_)
            throw GameFileError(path_.filename().string() + ": the file is missing from game.dat");
        return *reader_;
    }

private:
    fs::path path_;
    std::optional<GameFileReader> reader_;
};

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

    // Every game file is opened up front so that each is deleted at the end,
    // whichever file fails.
    GameFile g001(engine, "game.001"), g002(engine, "game.002"), g003(engine, "game.003"),
        g004(engine, "game.004"), g005(engine, "game.005"), g006(engine, "game.006");
    try {
        if (readGame001(g001.required(), world, engine.console) == HeaderResult::Refused) {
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
        readGame002(g002.required(), world, outcome.counts, options);

        status("Reading scripts...");
        readGame003(g003.required(), world, outcome.counts);

        status("Reading languages...");
        readGame004(g004.reader(), world);

        if (GameFileReader* r = g005.reader()) engine.archive.setPasswordFromGameLine(r->next());

        readGame006(g006.required(), world);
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
