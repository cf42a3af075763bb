// A save slot loaded into the running demo game, the game played on; a save that was taken in
// must save again into a slot that reads back.

#include <cstdio>

#include "fuzz_games.h"
#include "game/load_game.h"
#include "save/save_game.h"
#include "save/save_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    auto game = fuzz::playDemoGame();
    Engine& engine = game->engine;
    fuzz::writeBytes(slotFile(engine.folders, 1), fuzz::textOf(data, size));
    const bool readable = readSaveSlot(engine, 1) != nullptr;
    loadgame(engine, 1);
    game->frames(40);
    if (readable) {
        savegame(engine, 2);
        if (!readSaveSlot(engine, 2)) {
            std::fprintf(stderr, "a loaded save saved again does not read back\n");
            __builtin_trap();
        }
    }
    return 0;
}
