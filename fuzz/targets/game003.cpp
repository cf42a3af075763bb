// game.003, read as the loader reads it into a world holding the demo game's elements.

#include <memory>

#include "data/game_file_reader.h"
#include "data/game003.h"
#include "fuzz_games.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    auto world = std::make_unique<World>(fuzz::demoElements());
    LoadCounts counts;
    auto in = GameFileReader::fromBytes("game.003", std::string(fuzz::textOf(data, size)));
    try {
        readGame003(in, *world, counts);
    } catch (const GameFileError&) {
        // a damaged file is refused with its line; that is the reader's job
    }
    return 0;
}
