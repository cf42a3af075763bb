// game.nfo of any content, read at start-up.

#include "app/game_nfo.h"
#include "fuzz_games.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    const auto file = fuzz::scratchFolder() / "game.nfo";
    fuzz::writeBytes(file, fuzz::textOf(data, size));
    // Both start new for each input, so no value read from an earlier file carries over into this
    // one.
    GameIdentity game;
    WorldGlobals globals;
    readGameNfo(file, game, globals);
    return 0;
}
