#pragma once

#include <string_view>

namespace qm {

struct Engine;
struct RenderState;

// Key events (virtual-key codes) and typed characters, only while the game runs. KeyDown edits a
// running text entry, takes the developer keys, lets Escape close the console, skip a cutscene or
// open and close the menu, gives the open console its keys and keeps the key table the
// conditions read; KeyPress types into the console, a text entry or the built-in menu. KeyUp
// takes the developer keys that act on release; `drawn` is what the frames drawn so far keep (it
// says whether the information page has more pages), null when nothing is drawn.
void KeyDown(Engine& engine, int key);
void KeyUp(Engine& engine, int key, const RenderState* drawn = nullptr);
void KeyPress(Engine& engine, char c);

// A key pressed on the keyboard: KeyDown, and for Backspace, Enter and Escape, which type no
// text of their own, the KeyPress of their character.
void pressKey(Engine& engine, int key);

// A line typed into the developer console and entered: the console's Enter.
void consoleLine(Engine& engine, std::string_view line);

}  // namespace qm
