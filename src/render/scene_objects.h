#pragma once

#include <string>
#include <string_view>

#include "render/canvas.h"

namespace qm {

struct Drawing;
struct Engine;

// How an interface room (taskbar, menu, coin interface, the "any" room) draws its objects:
// the image prefix of the room, its opacity, and its own offset, which takes the place of the
// shake and slide of an ordinary room. The room light is not applied.
struct InterfaceRoomStyle {
    std::string prefix;  // "tas", "sub", "coi" or "any"
    int opacity = 255;
    Vec2 offset;
};

// Draws object `object` of room `room` as an ordinary room object: its current frame in the
// room light, shaken and slid with the view ("roo" images).
void DrawRoomObject(const Engine& engine, const Drawing& out, int object, int room);

// The same for an object of an interface room.
void DrawRoomObject(const Engine& engine, const Drawing& out, int object, int room,
                    const InterfaceRoomStyle& style);

}  // namespace qm
