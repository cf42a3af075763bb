#pragma once

#include <string_view>

namespace qm {

struct Engine;

// The view over a room larger than the screen: targets, scroll speed and the slide-in of a
// directional setpos. The per-tick parts are in room_steps.h.

// setpos: the view target of the named room (lower case) in walkmap units; `jump` moves the
// view there at once; a direction ("up", "down", "left", "right", lower case) slides the new
// view in over the last scene. An unknown room does nothing.
void setViewPosition(Engine& engine, std::string_view room, double x, double y, bool jump,
                     std::string_view direction);

// scrollspeed: above 100 the camera stops following the focus character.
void setScrollSpeed(Engine& engine, int speed);

}  // namespace qm
