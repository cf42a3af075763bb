/*
 * Builds what the fuzz targets share: a scratch folder, an empty world, a world filled from the
 * demo game's files, and an engine playing that game. Function-local statics make the folder, the
 * written game and the parsed elements once per process, on first use, while each played game gets
 * a new engine. Time moves only by the virtual clock and the random seed is fixed, so play does
 * not follow real time.
 */
#include "fuzz_games.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

#include "data/game001.h"
#include "data/game002.h"
#include "data/game_file_reader.h"
#include "game/main_tick.h"
#include "game_files.h"
#include "game_writer.h"
#include "render/frame_render.h"
#include "render/render_state.h"
#include "sample_games.h"

namespace qm::fuzz {

namespace fs = std::filesystem;

namespace {

struct Scratch {
    fs::path path;
    // The process id keeps parallel runs apart; clearing first drops what a stopped process with
    // the same id left behind.
    Scratch() {
        path = fs::temp_directory_path() / ("quillmire-fuzz-" + std::to_string(getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Scratch() {
        // With an error code a failed removal is ignored; an exception leaving a destructor would
        // end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

const fixture::GameSpec& demoGame() {
    static const fixture::GameSpec game = fixture::demoGame();
    return game;
}

const fs::path& demoGameFolder() {
    static const fs::path root = [] {
        fs::path folder = scratchFolder() / "demo";
        fixture::writeGame(demoGame(), folder);
        return folder;
    }();
    return root;
}

}  // namespace

const fs::path& scratchFolder() {
    static const Scratch scratch;
    return scratch.path;
}

void writeBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::unique_ptr<World> freshWorld() {
    auto world = std::make_unique<World>();
    world->globals.GameWidth = 640;
    world->globals.GameHeight = 480;
    return world;
}

const World& demoElements() {
    static const World world = [] {
        const fixture::GameSpec& game = demoGame();
        World w;
        w.globals.GameWidth = game.width;
        w.globals.GameHeight = game.height;
        ConsoleLog log;
        auto files = fixture::gameFileLines(game);
        auto g001 = GameFileReader::fromBytes("game.001", joinLines(files["game.001"]));
        // Both reads fill the same world, game.001 first, so game.002 meets what it left there.
        readGame001(g001, w, log);
        auto g002 = GameFileReader::fromBytes("game.002", joinLines(files["game.002"]));
        LoadCounts counts;
        Game002Options options;
        options.gameWidth = game.width;
        readGame002(g002, w, counts, options);
        return w;
    }();
    return world;
}

std::unique_ptr<PlayedGame> playDemoGame() {
    const fs::path& game = demoGameFolder();
    const fs::path own = scratchFolder() / "engine";
    std::error_code ec;
    // Engines share this path, so saves and work files of the previous input must go before the
    // next one starts.
    fs::remove_all(own, ec);

    auto played = std::make_unique<PlayedGame>();
    Engine* engine = &played->engine;
    engine->folders.exe = game;
    engine->folders.data = game / "data";
    engine->folders.work = own / "work";
    engine->folders.user = own / "user";
    fs::create_directories(engine->folders.work);
    fs::create_directories(engine->folders.user / "saves");
    // The size start-up takes from game.nfo.
    engine->world.globals.GameWidth = demoGame().width;
    engine->world.globals.GameHeight = demoGame().height;
    engine->clock = std::make_unique<VirtualClock>();
    engine->random.seed(1);
    // The limit ends the wait if the game never gets in game: 500 frames of 20 ms are 10 seconds
    // of virtual time.
    for (int i = 0; i < 500 && engine->world.globals.EngineState != EngineState::ingame; ++i)
        played->frames(1);
    return played;
}

void PlayedGame::frames(int count) {
    // The cast is unchecked, so the engine's clock must be a VirtualClock, as playDemoGame sets it
    // before its first frame.
    auto& clock = static_cast<VirtualClock&>(*engine.clock);
    for (int i = 0; i < count; ++i) {
        clock.advance(20);
        advanceFrameState(engine);
        processTick(engine);
        renderFrame(engine, render);
    }
}

}  // namespace qm::fuzz
