#pragma once

namespace qm {

struct Drawing;
struct Engine;

// The developer console over the top third of the game: the panel with its frames, the engine's
// version, the 15 log lines from the scroll offset (the newest lowest), and the input line with
// its blinking cursor.
void drawConsolePanel(const Engine& engine, const Drawing& out);

}  // namespace qm
