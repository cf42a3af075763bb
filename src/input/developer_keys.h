#pragma once

namespace qm {

struct Engine;

// The console key (below Escape), never in the key table.
inline constexpr int kConsoleKey = 220;

// A key going down, for developer mode: the numeric pad's "+" and "-" change the game speed;
// the console key opens or closes the console (a repeat of the held key does nothing), and
// outside developer mode starts the hold count that switches developer mode on.
void developerKeyDown(Engine& engine, int key);

// A key coming up: the console key switches developer mode on when it was held long enough;
// in developer mode F11 shows or hides the game-information pages, Pause pauses the game, and
// with the pages shown "1", "2", "3" choose the page kind and "N" turns the page. `morePages`
// is what the last drawn page said: entries remain beyond it.
void developerKeyUp(Engine& engine, int key, bool morePages);

}  // namespace qm
