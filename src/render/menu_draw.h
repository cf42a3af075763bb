#pragma once

namespace qm {

struct Drawing;
struct Engine;

// The built-in menu over the whole game, or its question "Really?" while one is asked: font 1
// in the menu colours of the game header.
void drawBuiltinMenu(const Engine& engine, const Drawing& out);

}  // namespace qm
