// game.001, read as the loader reads it into a fresh world.

#include "data/game001.h"
#include "fuzz_games.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    auto world = fuzz::freshWorld();
    ConsoleLog log;
    fuzz::readGameFile("game.001", data, size,
                       [&](GameFileReader& in) { readGame001(in, *world, log); });
    return 0;
}
