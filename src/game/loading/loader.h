#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/load_counts.h"

namespace qm {

struct Engine;

enum class LoadResult {
    Loaded,   // the whole game is in the world tables
    Refused,  // game.001 was made for another version; the refusal flag is set
    Failed,   // a game file is missing or damaged; `error` says which and where
};

struct LoadOutcome {
    LoadResult result = LoadResult::Failed;
    std::string error;
    std::vector<std::string> extracted;  // the members game.dat gave
    LoadCounts counts;
};

// Called after every change of the loading status text, so the loading screen
// can show it.
using LoadStatusHook = std::function<void()>;

// Reads the game: extracts game.dat into the work folder and reads game.001 to
// game.006 in that order into the world tables, setting the archive password
// from game.005. Every game file is deleted once read (also when reading it
// failed), so no game file stays in the work folder.
LoadOutcome loadGameFiles(Engine& engine, const LoadStatusHook& status = {});

}  // namespace qm
