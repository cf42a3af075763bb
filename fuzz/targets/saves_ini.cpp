// The list of save-slot names (saves.ini) of any content, shown by the built-in menu of the
// running demo game: every slot is selected and typed into, and the names are written back.

#include "fuzz_games.h"
#include "game/key_events.h"
#include "input/builtin_menu.h"
#include "platform/key_codes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    auto game = fuzz::playDemoGame();
    Engine& engine = game->engine;
    fuzz::writeBytes(engine.folders.user / "saves" / "saves.ini", fuzz::textOf(data, size));
    pressKey(engine, vk::kEscape);
    game->frames(1);
    for (int slot = 1; slot <= BuiltinMenu::kSlots; ++slot) {
        engine.menu.item = "slot" + std::to_string(slot);
        menuClick(engine);
        pressKey(engine, vk::kBackspace);
        KeyPress(engine, 'x');
    }
    game->frames(1);
    engine.menu.item = "save";
    menuClick(engine);
    game->frames(1);
    return 0;
}
