// game.003, read as the loader reads it into a world holding the demo game's elements.

#include "data/game003.h"
#include "fuzz_games.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    auto world = std::make_unique<World>(fuzz::demoElements());
    LoadCounts counts;
    fuzz::readGameFile("game.003", data, size,
                       [&](GameFileReader& in) { readGame003(in, *world, counts); });
    return 0;
}
