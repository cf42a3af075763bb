// game.004, read as the loader reads it into a world holding the demo game's elements.

#include "data/game004.h"
#include "fuzz_games.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    auto world = std::make_unique<World>(fuzz::demoElements());
    fuzz::readGameFile("game.004", data, size,
                       [&](GameFileReader& in) { readGame004(&in, *world); });
    return 0;
}
