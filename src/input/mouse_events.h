#pragma once

namespace qm {

struct Engine;

enum class MouseButton { Left, Right, Middle };

// Mouse events in game pixels. The pointer position and wheel counters are kept here; hit tests
// and clicks join with the mouse-action subsystem.
void MouseMove(Engine& engine, int x, int y);
void MouseDown(Engine& engine, MouseButton button);
void MouseUp(Engine& engine, MouseButton button);
void MouseWheel(Engine& engine, bool up);

}  // namespace qm
