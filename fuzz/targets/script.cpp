// Script text run in the demo game: every line as a command at once, then all lines as a
// function script of their own, and the game played on for a few ticks.

#include <string>

#include "fuzz_games.h"
#include "script/commands/flow.h"
#include "script/execute.h"
#include "util/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    auto game = fuzz::playDemoGame();
    Engine& engine = game->engine;
    TStringList lines = splitLines(fuzz::textOf(data, size));
    for (const std::string& line : lines)
        ExecuteCommand(engine, line);
    auto& scripts = engine.world.cutscenes;
    if (Rcutscene* script = scripts.at(scripts.extent() + 1)) {
        script->name = "fuzzed";
        script->skript = lines;
        commands::startFunction(engine, "fuzzed");
    }
    game->frames(20);
    return 0;
}
