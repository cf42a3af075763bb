#pragma once

#include <functional>
#include <memory>
#include <string>

namespace qm {

class Canvas;
class SdlWindow;

// Makes the render canvas on a window (OpenGL); nullptr and an error text when it cannot. Both
// the windowed and the headless run draw through one.
using CanvasFactory =
    std::function<std::unique_ptr<Canvas>(SdlWindow& window, bool vsync, std::string& error)>;

}  // namespace qm
