#pragma once

#include "input/interaction.h"
#include "platform/window_geometry.h"

namespace qm {

struct Engine;

// The mouse handlers. Positions are window pixels; they map to game pixels through the output
// rectangle (one to one while no output rectangle is set, as in a headless run without a
// canvas). `shift` is whether the shift key was held. Everything beyond recording the position
// happens only in game.

// Finds the element under the mouse; a change of element queues the old element's "mouseout"
// and the new one's "mouse" block and holds back clicks until the end of the tick.
void MouseMove(Engine& engine, bool shift, int wx, int wy);
// A button press: cutscene click-through, text-scene choices, cursor cycling, double clicks,
// walking to the floor, the element's blocks and the action probe.
void MouseDown(Engine& engine, MouseButton button, bool shift, int wx, int wy);
// A button release: the "release" block of the element pressed.
void MouseUp(Engine& engine, MouseButton button, bool shift, int wx, int wy);
// A wheel turn: remembered for `if_mousewheel`; with the wheel in use it cycles the cursors.
void WheelUp(Engine& engine);
void WheelDown(Engine& engine);

// Replays the press and release held back during a hover change (end of the tick).
void replayHeldMouseEvents(Engine& engine);

// A window pixel in game pixels, and a game pixel in window pixels (the reverse mapping, for
// scripted input given in game pixels).
GamePoint mouseGamePixel(const Engine& engine, int wx, int wy);
GamePoint mouseWindowPixel(const Engine& engine, int x, int y);

}  // namespace qm
