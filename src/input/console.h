#pragma once

namespace qm {

struct Engine;

// The developer console's input side: opening and closing it, the keys it takes while it is
// open, the characters typed into its input line, and Enter.

void openConsole(Engine& engine);
// Closes the console; the history position and the scroll offset go back to 0.
void closeConsole(Engine& engine);

// Page Up and Page Down scroll the log, Up and Down walk the typed lines, Enter runs the input
// line. False when the console is closed.
bool consoleKeyDown(Engine& engine, int key);

// A character typed into the input line; Backspace removes the last character. Control
// characters and a few characters that script lines cannot hold are refused. False when the
// console is closed.
bool consoleKeyPress(Engine& engine, char c);

// Enter: the input line, trimmed, runs (an inspection command or any script command) and is
// logged; the input line, the history position and the scroll offset are cleared.
void consoleEnter(Engine& engine);

}  // namespace qm
