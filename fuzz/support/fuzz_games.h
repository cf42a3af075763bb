#pragma once

// What the fuzz targets share: the input as text, a scratch folder, and the demo game of the
// fixture writer, as prepared elements or as a fresh engine playing it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "data/game_file_reader.h"
#include "game/engine.h"
#include "render/render_state.h"

namespace qm::fuzz {

inline std::string_view textOf(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process, removed when it ends.
const std::filesystem::path& scratchFolder();

// Writes `bytes` to `file` (replacing it).
void writeBytes(const std::filesystem::path& file, std::string_view bytes);

// Runs `read` on the input as the game file `name`. A damaged file ends in a GameFileError that
// names its line: the reader's documented refusal, not a finding.
template <class Read>
void readGameFile(std::string name, const uint8_t* data, std::size_t size, Read&& read) {
    auto in = GameFileReader::fromBytes(std::move(name), std::string(textOf(data, size)));
    try {
        read(in);
    } catch (const GameFileError&) {
    }
}

// An empty world of a 640 x 480 game, as start-up hands it to the loader.
std::unique_ptr<World> freshWorld();

// A world holding the demo game's header and elements: game.001 and game.002 read as the loader
// reads them, so that readers of the later files find rooms, items and characters to attach to.
const World& demoElements();

// An engine playing the demo game, with what its drawn frames keep.
struct PlayedGame {
    Engine engine;
    RenderState render;

    // `count` frames of 20 ms: the frame state, the tick and the drawing into the headless
    // canvas.
    void frames(int count);
};

// A fresh engine that plays the demo game, past its loading and in game. The game folder is
// written once per process; every engine gets its own work and user folders.
std::unique_ptr<PlayedGame> playDemoGame();

}  // namespace qm::fuzz
