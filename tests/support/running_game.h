#pragma once

#include <string>

#include "game/engine.h"
#include "game_fixture.h"
#include "platform/clock.h"
#include "temp_dir.h"

namespace qm::test {

// A fixture game installed into an engine that runs in this process, one tick per 20 ms frame
// as the frame timer gives them at normal speed.
struct RunningGame {
    // Installs the game and gives the engine a virtual clock.
    void start(const fixture::GameSpec& game);

    // 20 ms frames: each one's state changes, then the tick due in it.
    void frame(int count = 1);

    // Frames until the game is in game (at most `limit` frames since the start); the frame
    // count then.
    int untilInGame(int limit = 500);
    void untilScreenFull(int limit = 500);

    EngineState state() const { return engine.world.globals.EngineState; }
    int number(const char* name) const;

    TempDir dir;
    Engine engine;
    VirtualClock* clock = nullptr;
    int frames = 0;
};

}  // namespace qm::test
