#pragma once

namespace qm {

struct Engine;

// Per-tick room work, called by the main tick in this order among its other steps.

// Counts PendingRoomDelay down: at 1 the pending room command runs, at 5 the fade-in starts.
void pendingRoomStep(Engine& engine);
// Advances the subroom and coin-room fades; a closed layer that has faded out is finished
// with "realreturn" or "realcoinreturn".
void roomLayerFades(Engine& engine);
// Moves the slide position of a directional setpos toward 0 and derives SlideOffset.
void viewSlideStep(Engine& engine);
// Loads the focus character's room when it is not the current room.
void followFocusCharacter(Engine& engine);
// The fade-in (with the room's "enter" block and loop set-up), then the fade-out (with the
// "exit" block and the unloading of the room when the screen has become empty).
void screenFadeStep(Engine& engine);
// Scrolls the displayed rooms toward their view targets; the camera follows the focus.
void viewScrollStep(Engine& engine);

}  // namespace qm
