// Keys and characters typed into the developer console of the running demo game. Each input byte
// is a character typed, except: '\n' Enter, '\x1' Up, '\x2' Down, '\x3' Page Up, '\x4' Page Down,
// '\x5' the console key (closing or opening the console). The game then plays on and the
// console is drawn.

#include "fuzz_games.h"
#include "game/key_events.h"
#include "input/developer_keys.h"
#include "platform/key_codes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    auto game = fuzz::playDemoGame();
    Engine& engine = game->engine;
    engine.developerMode = true;
    pressKey(engine, kConsoleKey);
    KeyUp(engine, kConsoleKey, &game->render);
    constexpr int kKeys[] = {vk::kUp, vk::kDown, vk::kPageUp, vk::kPageDown, kConsoleKey};
    for (char c : fuzz::textOf(data, size)) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\n') {
            pressKey(engine, vk::kEnter);
        } else if (b >= 1 && b <= 5) {
            pressKey(engine, kKeys[b - 1]);
            KeyUp(engine, kKeys[b - 1], &game->render);
        } else {
            KeyPress(engine, c);
        }
    }
    game->frames(3);
    return 0;
}
