// game.002, read as the loader reads it into a fresh world.

#include <memory>

#include "data/game_file_reader.h"
#include "data/game002.h"
#include "fuzz_games.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    auto world = std::make_unique<World>();
    world->globals.GameWidth = 640;
    world->globals.GameHeight = 480;
    LoadCounts counts;
    Game002Options options;
    options.gameWidth = 640;
    options.verbCoinOn = size % 2 == 1;
    auto in = GameFileReader::fromBytes("game.002", std::string(fuzz::textOf(data, size)));
    try {
        readGame002(in, *world, counts, options);
    } catch (const GameFileError&) {
        // a damaged file is refused with its line; that is the reader's job
    }
    return 0;
}
