// game.005, read as the loader reads it: its first line gives the media password.

#include "data/archive.h"
#include "fuzz_games.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    Archive archive;
    fuzz::readGameFile("game.005", data, size,
                       [&](GameFileReader& in) { archive.setPasswordFromGameLine(in.next()); });
    return 0;
}
