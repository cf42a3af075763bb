#pragma once

#include <string_view>

namespace qm {

struct Engine;

// Key events (virtual-key codes) and typed characters, only while the game runs. KeyDown edits a
// running text entry, or lets Escape skip a cutscene or open and close the menu, and keeps the
// key table the conditions read; KeyPress types into a text entry or the built-in menu.
void KeyDown(Engine& engine, int key);
void KeyUp(Engine& engine, int key);
void KeyPress(Engine& engine, char c);

// A key pressed on the keyboard: KeyDown, and for Backspace, Enter and Escape, which type no
// text of their own, the KeyPress of their character.
void pressKey(Engine& engine, int key);

// A line typed into the developer console.
void consoleLine(Engine& engine, std::string_view line);

}  // namespace qm
