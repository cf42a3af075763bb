#pragma once

namespace qm {

struct Engine;

// Editing of the variable that `entertext` asks for. The cursor counts characters (the
// variable's text is UTF-8); the shown text follows every change.

// An editing key of the text input (virtual-key code): Left, Right, Home and End move the
// cursor, Enter ends the input keeping the text and Escape ends it restoring the variable's old
// text; other keys do nothing (Backspace types: see textEntryChar). Returns false while no text
// input runs.
bool textEntryKey(Engine& engine, int key);

// A typed byte of the text input: inserted at the cursor while the text is shorter than the
// maximum length, except control characters, "(", ")", "[", "]", "{", "}", DEL and the pilcrow;
// bytes of a multi-byte character complete the character before the cursor. Backspace (8)
// removes the character before the cursor. Returns false while no text input runs.
bool textEntryChar(Engine& engine, char c);

}  // namespace qm
