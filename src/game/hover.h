#pragma once

#include "game/element_ref.h"
#include "world/types.h"

namespace qm {

struct Engine;

// The rooms an element refers to: "obj" elements the current room, "sub" elements the subroom
// and "coi" elements the coin room (remembered at a press for the "release" block).
struct ElementRooms {
    int current = -1;
    int subroom = -1;
    int coin = -1;
};
ElementRooms shownRooms(const Engine& engine);

// The script of an element: the room object's, the character's or the item's; nullptr for
// "walk", nothing, "tsi" elements and elements that do not exist.
const TStringList* elementScript(const Engine& engine, const ElementRef& element,
                                 const ElementRooms& rooms);

// Whether the probe rule and double clicks act on this kind of element.
bool isActionElement(const ElementRef& element);

// The element under game pixel (x, y), as the hover handler finds it: the current room's objects
// by view style with its characters in depth order, then the any-room, the taskbar with its item
// grid, the subroom with its grid, the coin room with its grid; the last hit wins. "walk" when
// nothing is hit, the pointer is off the taskbar and no subroom, coin or text scene is open.
// Text-scene rows are not part of it.
ElementRef hoverElementAt(const Engine& engine, int x, int y);

}  // namespace qm
