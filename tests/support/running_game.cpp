/*
 * Steps a game by hand: start() installs it and gives the engine a virtual clock, and frame()
 * moves that clock on by 20 before each tick, so runs do not depend on real time.
 */
#include "running_game.h"

#include <memory>

#include "game/main_tick.h"
#include "game_folder.h"
#include "script_world.h"

namespace qm::test {

void RunningGame::start(const fixture::GameSpec& game) {
    installGame(engine, game, dir / "game");
    auto virtualClock = std::make_unique<VirtualClock>();
    // The engine takes ownership below; this pointer is kept to advance the clock.
    clock = virtualClock.get();
    engine.clock = std::move(virtualClock);
}

void RunningGame::frame(int count) {
    for (int i = 0; i < count; ++i) {
        ++frames;
        clock->advance(20);
        advanceFrameState(engine);
        processTick(engine);
    }
}

int RunningGame::untilInGame(int limit) {
    // The limit applies to all frames counted so far, not just to this call.
    while (state() != EngineState::ingame && frames < limit)
        frame();
    return frames;
}

void RunningGame::untilScreenFull(int limit) {
    while (engine.tick.ScreenState != ScreenState::voll && frames < limit)
        frame();
}

int RunningGame::number(const char* name) const {
    return numberOf(engine, name);
}

}  // namespace qm::test
