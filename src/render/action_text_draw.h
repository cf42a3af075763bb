#pragma once

namespace qm {

struct Drawing;
struct Engine;

// The action text stored for this frame (BuildActionText), centred at the bottom (or top) edge,
// above (or below) the taskbar.
void drawActionText(const Engine& engine, const Drawing& out);

// The hovered element's name above the mouse pointer, when its hover name asks for it.
void drawNameUnderCursor(const Engine& engine, const Drawing& out);

}  // namespace qm
