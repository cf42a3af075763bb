// Speed of the in-game tick on a busy game: a room with 200 objects, 60 endless functions, a
// main script, loop1 and loop2 blocks and timers that are set again and again.
//
//   build/bench_game_tick [TICKS]
//
// The game is started headless like the harness does (virtual clock, loader inside a tick);
// then TICKS in-game ticks run back to back. Prints ticks per second and the factor over real
// time (50 ticks per second).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/engine.h"
#include "game/main_tick.h"
#include "game_fixture.h"

using namespace qm;
namespace fs = std::filesystem;

namespace {

fixture::GameSpec busyGame() {
    fixture::GameSpec game = fixture::minimalGame();
    game.objects = {fixture::makeObject("crate", "figure", 20, 40)};
    fixture::RoomSpec& room = game.rooms.front();
    for (int i = 1; i <= 200; ++i) {
        fixture::RoomObjectSpec o;
        o.name = "crate" + std::to_string(i);
        o.object = "crate";
        o.x = (i * 13) % 600;
        o.y = (i * 7) % 400;
        o.script = {"on (click) { setnum (clicked; +1) }"};
        room.objects.push_back(o);
    }
    room.script = {"on (loop1) { setnum (l1; +1) if_num (l1; >100) { setnum (l1; 0) } }",
                   "on (loop2) { setnum (l2; +1) setobj (crate1; 1) }"};
    game.mainScript = "main";
    game.cutscenes.push_back({"main",
                              {"setnum (m; +1)", "if_num (m; >1000) { setnum (m; 0) }",
                               "timer (0,1) setnum (timed; +1)"},
                              {}});
    std::vector<std::string> start = game.cutscenes.front().lines;
    for (int i = 1; i <= 60; ++i)
        start.push_back("function (worker" + std::to_string(i) + "; *)");
    for (int i = 1; i <= 60; ++i)
        game.cutscenes.push_back(
            {"worker" + std::to_string(i), {"setnum (w" + std::to_string(i) + "; +1)"}, {}});
    game.cutscenes.front().lines = start;
    return game;
}

}  // namespace

int main(int argc, char** argv) {
    const long ticks = argc > 1 ? std::atol(argv[1]) : 20000;
    const fs::path root = fs::temp_directory_path() / "quillmire-bench-tick";
    fs::remove_all(root);
    fixture::writeGame(busyGame(), root);

    Engine engine;
    engine.folders.exe = root;
    engine.folders.data = root / "data";
    engine.folders.work = root / "work";
    fs::create_directories(engine.folders.work);
    engine.world.globals.GameTitle = "bench";
    engine.world.globals.GameWidth = 640;
    engine.world.globals.GameHeight = 480;
    auto clock = std::make_unique<VirtualClock>();
    VirtualClock& time = *clock;
    engine.clock = std::move(clock);

    for (int frame = 0; frame < 10000 && engine.world.globals.EngineState != EngineState::ingame;
         ++frame) {
        advanceFrameState(engine);
        time.advance(20);
        processTick(engine);
    }
    if (engine.world.globals.EngineState != EngineState::ingame) {
        std::fprintf(stderr, "the bench game did not start (%s)\n", engine.loaded.error.c_str());
        return 1;
    }
    // A few seconds of play first, so the room is shown and every stream runs.
    for (int i = 0; i < 500; ++i) {
        time.advance(20);
        processTick(engine);
    }

    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < ticks; ++i) {
        time.advance(20);
        processTick(engine);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate = ticks / seconds;
    std::printf("in-game ticks: %ld in %.3f s\n", ticks, seconds);
    std::printf("ticks per second: %.0f (%.0f x real time; target >= 20000)\n", rate, rate / 50);
    std::printf("screen: %s, room: %d, functions running: %d\n",
                std::string(toText(engine.tick.ScreenState)).c_str(),
                engine.world.globals.currentRoom, [&] {
                    int n = 0;
                    for (const Rfunction& f : engine.script.functions)
                        n += !f.scriptname.empty();
                    return n;
                }());
    fs::remove_all(root);
    return 0;
}
