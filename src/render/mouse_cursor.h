#pragma once

namespace qm {

struct Drawing;
struct Engine;

// The cursor kind drawn now: the selected slot, 10 while the screen is not fully shown, 1 during
// a text scene.
int cursorKind(const Engine& engine);

// The mouse cursor, 32 x 32 with its hot spot on the pointer, and the item in hand beside it.
// Hidden during cutscenes, text input and view slides, and while the mouse is off (unless the
// built-in menu is open) or the pointer is hidden.
void drawMouseCursor(const Engine& engine, const Drawing& out);

}  // namespace qm
