#pragma once

#include <SDL_video.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace qm {

struct Engine;
class Canvas;

// Makes the render canvas on a window (OpenGL); nullptr and an error text when it cannot.
using CanvasFactory =
    std::function<std::unique_ptr<Canvas>(SDL_Window*, bool vsync, std::string& error)>;

// Plays the game in a window until it closes: each frame renders, then runs the ticks that are
// due (at most 8, 50 per second at normal speed), then sleeps the rest of its 20 ms. A stop
// signal behaves as in a headless run. Returns the exit code.
int runWindowed(Engine& engine, const CanvasFactory& makeCanvas,
                const std::function<std::optional<int>()>& stopSignal, std::ostream& err);

}  // namespace qm
