#pragma once

#include <filesystem>

#include "game_fixture.h"

namespace qm {
struct Engine;
}

namespace qm::test {

// Writes a fixture game into `root` and points the engine's folders and game size at it, as
// start-up would (the work folder is root/work).
void installGame(Engine& engine, const fixture::GameSpec& gameSpec,
                 const std::filesystem::path& root);

}  // namespace qm::test
