// An update file from the game editor applied to the running demo game, which plays on.

#include "fuzz_games.h"
#include "game/live_update.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    auto game = fuzz::playDemoGame();
    Engine& engine = game->engine;
    const auto file = engine.folders.work / "updatescript.txt";
    fuzz::writeBytes(file, fuzz::textOf(data, size));
    applyScriptUpdate(engine, file);
    game->frames(20);
    return 0;
}
