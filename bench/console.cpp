// Cost of the developer console on the engine's side, without a GPU:
//
//   build/bench_console [--benchmark_filter=REGEX]
//
// - "LogAdd": one line added to a full log of 100 lines (half of them typed), dropping the oldest;
// - "RecallOldest": Up pressed 50 times from the line being typed to the oldest typed line of
//   such a log, and Down back again (one iteration is the 100 key presses);
// - "InspectCharacter": "char hero" entered in a game of 127 characters whose hero is the last;
// - "DrawOverlays": the information line, a full information page of 27 of 3000 variables, the
//   console with a full log and the frame-rate graph of a 1920 x 1080 game, drawn into the
//   headless canvas (which records nothing): what the overlays cost the frame besides the GPU.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/engine.h"
#include "game/key_events.h"
#include "input/developer_keys.h"
#include "platform/key_codes.h"
#include "render/developer_overlays.h"
#include "render/render_state.h"

using namespace qm;

namespace {

void fillLog(ConsoleLog& log) {
    for (int i = 1; i <= 100; ++i) {
        if (i % 2)
            log.add("setnum (n" + std::to_string(i) + "; " + std::to_string(i) + ")");
        else
            log.engine("Room loaded \"room" + std::to_string(i) + "\".");
    }
}

std::unique_ptr<Engine> consoleEngine() {
    auto engine = std::make_unique<Engine>();
    World& w = engine->world;
    w.globals.GameWidth = 1920;
    w.globals.GameHeight = 1080;
    w.globals.EngineState = EngineState::ingame;
    engine->developerMode = true;
    fillLog(engine->console);
    pressKey(*engine, kConsoleKey);
    KeyUp(*engine, kConsoleKey);
    return engine;
}

void LogAdd(benchmark::State& state) {
    ConsoleLog log;
    fillLog(log);
    int i = 0;
    for (auto _ : state) {
        log.add("setnum (x; " + std::to_string(++i) + ")");
        benchmark::DoNotOptimize(log.typedCount());
    }
}
BENCHMARK(LogAdd);

void RecallOldest(benchmark::State& state) {
    auto engine = consoleEngine();
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i)
            pressKey(*engine, vk::kUp);
        for (int i = 0; i < 50; ++i)
            pressKey(*engine, vk::kDown);
    }
}
BENCHMARK(RecallOldest);

void InspectCharacter(benchmark::State& state) {
    auto engine = consoleEngine();
    World& w = engine->world;
    w.rooms[1].name = "hall";
    for (int i = 1; i <= 127; ++i) {
        w.chars[i].instance = i == 127 ? "hero" : "extra" + std::to_string(i);
        w.chars[i].iswhere = "hall";
    }
    for (auto _ : state)
        consoleLine(*engine, "char hero");
}
BENCHMARK(InspectCharacter);

void DrawOverlays(benchmark::State& state) {
    auto engine = consoleEngine();
    World& w = engine->world;
    for (int i = 1; i <= 3000; ++i) {
        Rgameint& v = w.gameints[i];
        v.name = "number" + std::to_string(i);
        v.wert = i;
    }
    engine->developer.InfoOverlay = true;
    engine->developer.FpsGraph = true;
    engine->tick.TickCounter = 30;  // the cursor is drawn
    RenderState render;
    for (auto _ : state)
        drawDeveloperOverlays(*engine, drawingOf(*engine, render));
}
BENCHMARK(DrawOverlays);

}  // namespace

BENCHMARK_MAIN();
