#include "game/loading/game_loader.h"

#include "data/game001.h"
#include "game/close_request.h"
#include "game/engine.h"
#include "game/loading/loader.h"
#include "game/loading/startup_assets.h"
#include "game/room_change.h"

namespace qm {

namespace {

// A game that cannot be played closes at once: the refusal flag lets the close through outside
// "ingame".
void giveUp(Engine& engine, const std::string& message) {
    engine.messageBoxes->showError(engine.game.caption, message);
    engine.refused = true;
    requestClose(engine);
}

}  // namespace

void guardInstance(Engine& engine) {
    // Start-up took the lock when it could; take it now when it did not run (tests).
    const auto& folder = engine.folders.locks;
    if (!engine.tick.instanceRefused && !engine.instanceLock.held() && !folder.empty() &&
        !engine.instanceLock.acquire(folder, engine.world.globals.GameTitle) &&
        engine.instanceLock.heldElsewhere()) {
        engine.tick.instanceRefused = true;
    }
    if (engine.tick.instanceRefused) requestClose(engine);
}

void runLoader(Engine& engine) {
    // Each status change shows one loading-screen frame once a renderer draws them.
    auto frame = [] {};
    engine.loaded = loadGameFiles(engine, frame);
    switch (engine.loaded.result) {
        case LoadResult::Refused:
            giveUp(engine, std::string(kRefusalMessage));
            return;
        case LoadResult::Failed:
            giveUp(engine, engine.loaded.error);
            return;
        case LoadResult::Loaded:
            break;
    }
    resetRoomState(engine);
    if (std::string error = LoadStartupAssets(engine, frame); !error.empty()) giveUp(engine, error);
}

}  // namespace qm
