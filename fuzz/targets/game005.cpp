// game.005, read as the loader reads it: its first line gives the media password.

#include <memory>

#include "data/game_file_reader.h"
#include "data/archive.h"
#include "fuzz_games.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    Archive archive;
    auto in = GameFileReader::fromBytes("game.005", std::string(fuzz::textOf(data, size)));
    try {
        archive.setPasswordFromGameLine(in.next());
    } catch (const GameFileError&) {
        // a damaged file is refused with its line; that is the reader's job
    }
    return 0;
}
