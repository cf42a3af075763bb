/*
 * Writes a fixture game to disk and sets the engine's folders and game size to match, leaving the
 * loading to the caller.
 */
#include "game_folder.h"

#include "game/engine.h"

namespace qm::test {

void installGame(Engine& engine, const fixture::GameSpec& gameSpec,
                 const std::filesystem::path& root) {
    fixture::writeGame(gameSpec, root);
    engine.folders.exe = root;
    engine.folders.data = root / "data";
    engine.folders.work = root / "work";
    engine.folders.user = root / "user";
    // The user folder is only named above, not created here.
    std::filesystem::create_directories(engine.folders.work);
    engine.world.globals.GameWidth = gameSpec.width;
    engine.world.globals.GameHeight = gameSpec.height;
}

}  // namespace qm::test
