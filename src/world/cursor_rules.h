#pragma once

namespace qm {

struct Rmouse;

// Rules of the cursor slots (1..10) that the game reader and the interaction share.

// A slot is defined when its first cursor frame has a picture.
bool cursorSlotDefined(const Rmouse& mouse, int slot);

// How a right click works from the interface mode and the cursors: 1 when it cycles the cursor
// slots (a slot 2..9 has a picture), 2 when it does not ("not" mode, or the verb coin takes the
// right click).
int rightClickMode(const Rmouse& mouse, bool coinTakesRightClick);

}  // namespace qm
