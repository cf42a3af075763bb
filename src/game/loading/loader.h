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
    std::vector<std::string> extracted;  // the members game.dat gave (see OpenedGame)
    LoadCounts counts;
};

// Called after every change of the loading status text, so the loading screen
// can show it.
using LoadStatusHook = std::function<void()>;

// Reads the game: reads game.001 to game.006 from game.dat into memory (no game
// file is ever written to the work folder) and then into the world tables in that
// order, setting the archive password from game.005. Each file's text is freed once
// it has been read. Work that needs no world (decompressing, cutting game.003 and
// game.006 into blocks) runs on other threads beside the reading; what reaches the
// world, and the first error, are those of reading the files one after another.
LoadOutcome loadGameFiles(Engine& engine, const LoadStatusHook& status = {});

}  // namespace qm
