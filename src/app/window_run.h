#pragma once

#include <functional>
#include <optional>
#include <ostream>

#include "harness/canvas_factory.h"

namespace qm {

struct Engine;

// Plays the game in a window until it closes: each frame renders, then runs the ticks that are
// due (at most 8, 50 per second at normal speed), then sleeps the rest of its 20 ms. A stop
// signal behaves as in a headless run. Returns the exit code.
int runWindowed(Engine& engine, const CanvasFactory& makeCanvas,
                const std::function<std::optional<int>()>& stopSignal, std::ostream& err);

}  // namespace qm
