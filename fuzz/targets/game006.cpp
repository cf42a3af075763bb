// game.006, read as the loader reads it into a world holding the demo game's elements.

#include <memory>

#include "data/game_file_reader.h"
#include "data/game006.h"
#include "fuzz_games.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    auto world = std::make_unique<World>(fuzz::demoElements());
    auto in = GameFileReader::fromBytes("game.006", std::string(fuzz::textOf(data, size)));
    try {
        readGame006(in, *world);
    } catch (const GameFileError&) {
        // a damaged file is refused with its line; that is the reader's job
    }
    return 0;
}
