#pragma once

#include <string_view>

namespace qm {

struct Engine;

// Window key events (virtual-key codes) and typed characters. The key table the conditions read
// is kept here; the editing, menu, console and skip keys join with their subsystems.
void KeyDown(Engine& engine, int key);
void KeyUp(Engine& engine, int key);
void KeyPress(Engine& engine, char c);

// A line typed into the developer console.
void consoleLine(Engine& engine, std::string_view line);

}  // namespace qm
