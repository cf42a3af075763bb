#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

#include "harness/canvas_factory.h"

namespace qm {

struct Engine;

// What a headless run is asked to do.
struct HeadlessOptions {
    std::optional<int64_t> ticks;  // close after this many in-game ticks
    std::optional<std::filesystem::path> input;
    std::optional<std::filesystem::path> dumpState;
    // Polled once per frame: a stop signal (SIGINT, SIGTERM) that has arrived, if any.
    std::function<std::optional<int>()> stopSignal;
    // Set: frames are drawn with this canvas on a hidden window of the game's size.
    CanvasFactory makeCanvas;
    // Set: the soak bot plays with this seed, and the run reports on its play (SoakWatch).
    std::optional<uint32_t> botSeed;
    // Set: what the mixer plays is written to this WAV file.
    std::optional<std::filesystem::path> audioOut;
};

// Runs the engine without window or sound card on a virtual clock (20 ms per frame), from
// start-up to the close request, mixing 20 ms of sound per frame, applying the scripted input
// before its in-game tick. A stop signal in game asks to close; before that it ends the run after
// the current tick. The bot's input follows the scripted input of the same tick. Returns the exit
// code: 128 + the signal's number for a run stopped before the game ran.
int runHeadless(Engine& engine, const HeadlessOptions& options, std::ostream& err);

}  // namespace qm
