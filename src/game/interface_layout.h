#pragma once

namespace qm {

struct Engine;

// Where the interface rooms lie on the screen. The mouse hit tests and the interface drawing
// both use these, so that what is drawn is what the mouse finds.

// The taskbar room while the game shows a taskbar (its option on and its room found), else -1.
int taskbarRoomIndex(const Engine& engine);

// The screen y at which the taskbar room's top edge is drawn: the game height minus the
// taskbar's placing height plus its running slide offset.
int taskbarTop(const Engine& engine);

// Whether screen row `y` lies on the taskbar as drawn (between its top edge and the bottom of
// its room, within the screen). False without a taskbar.
bool overTaskbar(const Engine& engine, int y);

// The open subroom (fading out counts until it is closed), else -1.
int openSubroomIndex(const Engine& engine);

// The coin room while the verb coin is open, else -1.
int openCoinRoomIndex(const Engine& engine);

// A right click opens the verb coin instead of running the element's "rightclick" block: the
// game has the coin and lets the right click open it.
bool coinInUse(const Engine& engine);

}  // namespace qm
