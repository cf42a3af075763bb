#pragma once

namespace qm {

struct Engine;

// The action text centred at the bottom (or top) edge, above (or below) the taskbar.
void DrawActionText(Engine& engine);

// The hovered element's name above the mouse pointer, when its hover name asks for it.
void DrawNameUnderCursor(Engine& engine);

}  // namespace qm
