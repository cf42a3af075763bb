// game.001, read as the loader reads it into a fresh world.

#include <memory>

#include "data/game_file_reader.h"
#include "data/game001.h"
#include "fuzz_games.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    auto world = std::make_unique<World>();
    world->globals.GameWidth = 640;
    world->globals.GameHeight = 480;
    ConsoleLog log;
    auto in = GameFileReader::fromBytes("game.001", std::string(fuzz::textOf(data, size)));
    try {
        readGame001(in, *world, log);
    } catch (const GameFileError&) {
        // a damaged file is refused with its line; that is the reader's job
    }
    return 0;
}
