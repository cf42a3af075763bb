#include "game/loading/loader.h"

#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "data/game001.h"
#include "data/game002.h"
#include "data/game003.h"
#include "data/game003_blocks.h"
#include "data/game004.h"
#include "data/game006.h"
#include "data/game_file_reader.h"
#include "game/engine.h"
#include "game/loading/block_file_ahead.h"
#include "game/loading/open_game.h"
#include "util/heap_prefault.h"

namespace qm {

namespace {

// Takes one game file's bytes out of `opened`; nullopt when game.dat did not give the file.
std::optional<std::string> takeBytes(OpenedGame& opened, const char* name) {
    std::optional<std::string>& bytes = opened.files[static_cast<std::size_t>(gameFileIndex(name))];
    std::optional<std::string> taken = std::move(bytes);
    bytes.reset();
    return taken;
}

// Hands one game file's bytes to a reader, freeing them in `opened`; nullopt when game.dat
// did not give the file.
std::optional<GameFileReader> takeGameFile(const Engine& engine, OpenedGame& opened,
                                           const char* name) {
    std::optional<std::string> bytes = takeBytes(opened, name);
    if (!bytes) return std::nullopt;
    return GameFileReader::fromBytes(name, std::move(*bytes), engine.codepage);
}

[[noreturn]] void missingFile(const char* name) {
    throw GameFileError(std::string(name) + ": the file is missing from game.dat");
}

// The same for a file the game cannot do without.
GameFileReader takeRequiredGameFile(const Engine& engine, OpenedGame& opened, const char* name) {
    auto reader = takeGameFile(engine, opened, name);
    if (!reader) missingFile(name);
    return std::move(*reader);
}

// Finds the lists of game.006's blocks on a thread of its own (or when asked for, should no
// thread start); nothing when there is no game.006.
std::future<std::vector<SoundList>> startFindingSoundLists(BlockFileAhead& sounds, World& world) {
    auto find = [&sounds, &world] {
        BlockFile* file = sounds.get();
        if (!file) return std::vector<SoundList>();
        ElementLookups own(world);
        return findSoundLists(*file, world, own);
    };
    try {
        return std::async(std::launch::async, find);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, find);
    }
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

    // game.003 and game.006 are cut into blocks on threads of their own meanwhile; their blocks
    // reach the world in their turn.
    BlockFileAhead scripts("game.003", takeBytes(opened, "game.003"), engine.codepage,
                           splitGame003);
    BlockFileAhead sounds("game.006", takeBytes(opened, "game.006"), engine.codepage, splitGame006);
    auto blocksOf = [](BlockFileAhead& ahead, const char* name) -> BlockFile& {
        BlockFile* file = ahead.get();
        if (!file) missingFile(name);
        return *file;
    };

    // Each file's text is freed as soon as it has been read.
    auto withRequiredFile = [&](const char* name, const auto& read) {
        GameFileReader reader = takeRequiredGameFile(engine, opened, name);
        read(reader);
    };
    try {
        GameFileReader g001 = takeRequiredGameFile(engine, opened, "game.001");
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
        {
            // game.002 makes tens of megabytes of records: their pages are faulted in ahead.
            const HeapPrefault warm;
            withRequiredFile("game.002", [&](GameFileReader& r) {
                readGame002(r, world, outcome.counts, options);
            });
        }

        status("Reading scripts...");
        // The lists game.006 names are found on another thread meanwhile, with lookups of their
        // own: game.003 changes no name they read.
        std::future<std::vector<SoundList>> soundLists = startFindingSoundLists(sounds, world);
        ElementLookups lookups(world);
        readGame003(blocksOf(scripts, "game.003"), world, outcome.counts, lookups);
        scripts.release();

        status("Reading languages...");
        auto g004 = takeGameFile(engine, opened, "game.004");
        readGame004(g004 ? &*g004 : nullptr, world);

        if (auto g005 = takeGameFile(engine, opened, "game.005")) {
            std::string_view line = g005->next();
            if (!engine.archive.setPasswordFromGameLine(line))
                g005->fail("twenty groups of three digits", line);
        }

        std::vector<SoundList> found = soundLists.get();
        readGame006(blocksOf(sounds, "game.006"), world, lookups, found);
        sounds.release();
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
