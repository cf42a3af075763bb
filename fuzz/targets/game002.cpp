// game.002, read as the loader reads it into a fresh world.

#include "data/game002.h"
#include "fuzz_games.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    auto world = fuzz::freshWorld();
    LoadCounts counts;
    Game002Options options;
    options.gameWidth = world->globals.GameWidth;
    options.verbCoinOn = size % 2 == 1;
    fuzz::readGameFile("game.002", data, size,
                       [&](GameFileReader& in) { readGame002(in, *world, counts, options); });
    return 0;
}
