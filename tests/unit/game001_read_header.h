#pragma once

// Reads the game.001 lines of a game description the way the loader does, for the
// game header tests.

#include <memory>
#include <string>
#include <vector>

#include "data/game001.h"
#include "game_fixture.h"

namespace qm::test {

struct Header {
    std::unique_ptr<World> world = std::make_unique<World>();
    ConsoleLog log;
    HeaderResult result = HeaderResult::Refused;
    size_t linesRead = 0;
    bool atEnd = false;
};

inline Header readHeader(const fixture::GameSpec& gameSpec, std::vector<std::string> lines) {
    Header h;
    h.world->globals.GameWidth = gameSpec.width;
    h.world->globals.GameHeight = gameSpec.height;
    GameFileReader in("game.001", lines);
    h.result = readGame001(in, *h.world, h.log);
    h.linesRead = in.lineNumber();
    h.atEnd = in.atEnd();
    return h;
}

inline Header readHeader(const fixture::GameSpec& gameSpec) {
    return readHeader(gameSpec, fixture::game001Lines(gameSpec));
}

}  // namespace qm::test
