#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>

namespace qm {

struct Engine;

// What a headless run is asked to do.
struct HeadlessOptions {
    std::optional<int64_t> ticks;  // close after this many in-game ticks
    std::optional<std::filesystem::path> input;
    std::optional<std::filesystem::path> dumpState;
};

// Runs the engine without window or audio on a virtual clock (20 ms per frame), from start-up
// to the close request, applying the scripted input before its in-game tick. Returns the exit
// code.
int runHeadless(Engine& engine, const HeadlessOptions& options, std::ostream& err);

}  // namespace qm
